// The keyboard is drawn once, on the hidden page, and kept as six strip
// images that are put on the shown page at once.
#include "keyboard/keyboard_strips.h"

#include <cstdio>
#include <cstdlib>

#include "keyboard/on_screen_keyboard.h"
#include "pc/graphics/bgi.h"
#include "shared/machine_switches.h"
#include "shared/screen_frame.h"

void* keyboard_image[KEYBOARD_STRIP_COUNT] = {};

namespace {

constexpr int16_t STRIP_STEP = 100;

int16_t strip_left(int16_t x0, int i) { return static_cast<int16_t>(x0 + PANEL_LEFT + STRIP_STEP * i); }

// Test builds of the program reach the two failures: one asks the size of
// the whole screen, which does not fit an image, the other is refused the
// memory of one strip.
unsigned strip_size() {
#if defined(KEYBOARD_STRIPS_OVERSIZED)
  return imagesize(0, 0, 639, 349);
#else
  return imagesize(PANEL_LEFT, PANEL_TOP, PANEL_LEFT + STRIP_STEP, PANEL_BOTTOM);
#endif
}

void* strip_memory(int i, unsigned size) {
#if defined(KEYBOARD_STRIPS_REFUSED)
  if (i == KEYBOARD_STRIPS_REFUSED) return nullptr;
#else
  (void)i;
#endif
  return std::malloc(size);
}

[[noreturn]] void fail_strips(const char* format, int i, unsigned size) {
  restorecrtmode();
  std::printf(format, i, size);
  caps_lock_off();
  std::exit(1);
}

}  // namespace

void allocate_keyboard_strips() {
  for (int i = 0; i < KEYBOARD_STRIP_COUNT; ++i) {
    const unsigned size = strip_size();
    if (size == 0 || size == 0xFFFFu) fail_strips("Error :keyboard_image[%d]  size==>%u", i, size);
    keyboard_image[i] = strip_memory(i, size);
    if (keyboard_image[i] == nullptr) fail_strips("Error :keyboard_image[%d] <malloc> size==>%u", i, size);
  }
}

void release_keyboard_strips() {
  for (void*& strip : keyboard_image) {
    std::free(strip);
    strip = nullptr;
  }
}

void build_keyboard_strips(int16_t x0, int16_t y0) {
  setvisualpage(0);
  setactivepage(1);
  draw_keyboard(x0, y0);
  for (int i = 0; i < KEYBOARD_STRIP_COUNT; ++i) {
    const int16_t left = strip_left(x0, i);
    getimage(left, y0 + PANEL_TOP, left + STRIP_STEP, y0 + PANEL_BOTTOM, keyboard_image[i]);
  }
  fill_screen(BLUE);
  setactivepage(0);
}

void show_keyboard(int16_t x0, int16_t y0) {
  setvisualpage(1);
  setactivepage(0);
  for (int i = 0; i < KEYBOARD_STRIP_COUNT; ++i)
    putimage(strip_left(x0, i), y0 + PANEL_TOP, keyboard_image[i], COPY_PUT);
  setvisualpage(0);
}
