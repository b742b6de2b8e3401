// Text in the 8x8 bitmap font (size >= 1, length >= 1: checked by the caller).
#pragma once

#include <cstddef>

#include "pc/fonts/font_text.h"

namespace pc {

int bitmap_text_width(int size, size_t length);
int bitmap_text_height(int size);
void bitmap_draw_text(const unsigned char* glyphs, int size, long x, long y, const unsigned char* text, size_t length,
                      TextPlotter& plotter);

}  // namespace pc
