#include "lesson/finger_table.h"

#include "pc/services/keyboard.h"
#include "shared/keyboard_layouts.h"

namespace {

const char HOME_KEYS[] = "ASDFJKL;";

}  // namespace

uint8_t home_key_of(uint8_t code) {
  const LayoutKey* key = key_of_code(pc::keyboard_layout(), code);
  return key != nullptr ? key->home_key : 0;
}

bool is_home_key(uint8_t code) {
  for (const char* k = HOME_KEYS; *k != '\0'; ++k) {
    if (static_cast<uint8_t>(*k) == code) return true;
  }
  return false;
}
