#include "pc/hardware/keyboards.h"

#include <cstring>

namespace pc {
namespace {

const char* const layout_names[KEYBOARD_LAYOUT_COUNT] = {"uk", "us"};

}  // namespace

const char* keyboard_layout_name(KeyboardLayout layout) { return layout_names[known_keyboard_layout(layout)]; }

bool keyboard_layout_named(const char* name, KeyboardLayout& layout) {
  for (uint32_t i = 0; i < KEYBOARD_LAYOUT_COUNT; ++i) {
    if (name != nullptr && std::strcmp(name, layout_names[i]) == 0) {
      layout = static_cast<KeyboardLayout>(i);
      return true;
    }
  }
  return false;
}

KeyboardLayout known_keyboard_layout(uint32_t value) {
  return value < KEYBOARD_LAYOUT_COUNT ? static_cast<KeyboardLayout>(value) : KEYBOARD_UK;
}

}  // namespace pc
