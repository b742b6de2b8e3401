// Text in a stroked face (font 1..4 and size 1..10: checked by the caller).
#pragma once

#include <cstddef>

#include "pc/fonts/font_text.h"
#include "pc/fonts/internal/stroke_face.h"

namespace pc {

int stroke_text_width(const StrokeFace& face, int font, int size, const unsigned char* text, size_t length);
int stroke_text_height(const StrokeFace& face, int font, int size);
void stroke_draw_text(const StrokeFace& face, int font, int size, long x, long y, const unsigned char* text,
                      size_t length, TextPlotter& plotter);

}  // namespace pc
