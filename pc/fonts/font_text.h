// Text in the fonts of the graphics layer: the 8x8 bitmap font (code page
// 437) and the stroked faces, each a linked-in image (font_images.h) that
// is checked when it is registered (image_check.h).
#pragma once

#include <cstddef>
#include <cstdint>

namespace pc {

constexpr int FONT_BITMAP = 0;      // DEFAULT_FONT
constexpr int FONT_TRIPLEX = 1;     // TRIPLEX_FONT
constexpr int FONT_SMALL = 2;       // SMALL_FONT
constexpr int FONT_SANS_SERIF = 3;  // SANS_SERIF_FONT
constexpr int FONT_GOTHIC = 4;      // GOTHIC_FONT
constexpr int FONT_COUNT = 5;

// Receives the pixels of drawn text.
struct TextPlotter {
  virtual ~TextPlotter() = default;
  virtual void plot(int x, int y) = 0;
};

// Width and height in pixels of text in font at size (1..10). Height is the
// same for every text of a font and size (the height of "H" and of any line).
int font_text_width(int font, int size, const unsigned char* text, size_t length);
int font_text_height(int font, int size);

// Draws text with the top-left corner of its first character at (x, y):
// the bitmap font as 8x8 cells scaled by size, stroked faces as one-pixel
// lines. Every pixel goes to plotter (no clipping here).
void font_draw_text(int font, int size, int x, int y, const unsigned char* text, size_t length, TextPlotter& plotter);

}  // namespace pc
