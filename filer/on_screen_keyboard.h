// The picture of the keyboard's main block: key caps on a light grey panel,
// each key of a key code redrawn lit or idle while it is typed, and the
// whole picture cached in six strip images. Every position is relative to
// the keyboard's origin (x0, y0).
#pragma once

#include <cstdint>

constexpr int KEYBOARD_STRIP_COUNT = 6;

// The six vertical strips of the drawn panel, from allocate_keyboard_strips
// to release_keyboard_strips.
extern void* keyboard_image[KEYBOARD_STRIP_COUNT];

// y of character row 1 (number row) to 5 (space bar row).
int16_t key_row_y(int16_t row);
// x of a character key, for rows 1 to 4.
int16_t key_column_x(int16_t row, int16_t column);

// The frame, the panel and every key idle and raised, with all its texts,
// on the active page.
void draw_keyboard(int16_t x0, int16_t y0);

// Redraws the key or keys of a key code in face_colour, pressed or raised,
// with their texts; a code with no key on the picture draws nothing.
void highlight_key(int16_t x0, int16_t y0, uint8_t code, int face_colour, int16_t pressed);

// The face colour a key code's key has when it is not lit.
int key_idle_colour(uint8_t code);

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
