// The bevelled key cap: the picture element of every key the programs show,
// from the letters of the title to the on-screen keyboard.
#pragma once

#include <cstdint>

// The line work of a key whose outer rectangle runs from (x, y) to
// (x + width, y + height): that rectangle, the face rectangle 5 pixels
// inside it and the four corner diagonals, in colour. The drawing colour
// stays colour.
void draw_key_outline(int16_t x, int16_t y, int16_t width, int16_t height, int colour);

// A complete key: raised (pressed == 0: white top and left bevels) or
// pressed (black ones), dark grey bottom bevel, black right bevel, the face
// in face_colour, a black outline, and label centred on the face unless it
// is 0. Leaves the colour black, the 8x8 font at size 1 and a solid fill in
// face_colour.
void draw_key_cap(int16_t x, int16_t y, int16_t width, int16_t height, int face_colour, uint8_t label, int16_t pressed);

// The mark of a missed key, which tells it without its colour: a black
// right triangle whose legs of size pixels meet at (right, top), the top
// right-hand corner of what it marks.
void draw_missed_mark(int16_t right, int16_t top, int16_t size);
// The mark in the face of the key cap of draw_key_cap(x, y, width, ...),
// clear of its label and its legends.
void mark_key_cap(int16_t x, int16_t y, int16_t width);
