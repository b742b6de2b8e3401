// The keyboard picture cached in six vertical strip images: drawn once on
// the hidden page, then put back onto the shown page whenever it is needed.
#pragma once

#include <cstdint>

constexpr int KEYBOARD_STRIP_COUNT = 6;

// The six vertical strips of the drawn panel, from allocate_keyboard_strips
// to release_keyboard_strips.
extern void* keyboard_image[KEYBOARD_STRIP_COUNT];

// Draws the keyboard on the hidden page 1, while page 0 stays shown, and
// copies it into the strips.
void build_keyboard_strips(int16_t x0, int16_t y0);
// Puts the strips onto page 0 and shows it.
void show_keyboard(int16_t x0, int16_t y0);

// Obtains the strips; when their size is unusable or no memory is given it
// leaves graphics, writes why, switches Caps Lock off and ends the program
// with status 1.
void allocate_keyboard_strips();
void release_keyboard_strips();
