// Text in a stroked face. At size s a face unit is s / 4 x (the face's base
// factor) pixels. Each glyph's advance is rounded to whole pixels on its own,
// so the width of a text is the sum of its characters' widths and a text
// drawn in two pieces, the second at the first's width, is the same as drawn
// in one. The top of "H" lies at the text's y, the first glyph's left extent
// at its x. Strokes are one-pixel lines from raster_line.
#include "pc/fonts/internal/stroke_text.h"

#include <climits>

#include "pc/fonts/image_format.h"
#include "pc/fonts/internal/plot_point.h"
#include "pc/fonts/raster_line.h"

namespace pc {

namespace {

struct BaseFactor {
  long numerator = 1;
  long denominator = 1;
};

// clang-format off
// The scale of each face at size 4, in pixels per face unit: chosen so that
// every screen's text fits (Triplex title and title letters, Small body
// text); Sans Serif and Gothic, which no screen uses, share Triplex's scale.
// numerator  denominator  font
const BaseFactor BASE_FACTORS[FONT_COUNT] = {
    {0,         1},          // DEFAULT_FONT: not stroked
    {11,        10},         // TRIPLEX_FONT
    {1,         3},          // SMALL_FONT
    {11,        10},         // SANS_SERIF_FONT
    {11,        10},         // GOTHIC_FONT
};
// clang-format on

// Rounds value * (size / 4) * base factor to the nearest pixel, halves up.
long scale_units(long value, int font, int size) {
  const BaseFactor& factor = BASE_FACTORS[font];
  const long numerator = 2 * value * size * factor.numerator + 4 * factor.denominator;
  const long denominator = 8 * factor.denominator;
  const long quotient = numerator / denominator;
  return numerator % denominator != 0 && numerator < 0 ? quotient - 1 : quotient;
}

}  // namespace

int stroke_text_width(const StrokeFace& face, int font, int size, const unsigned char* text, size_t length) {
  long width = 0;
  StrokeGlyph glyph;
  for (size_t i = 0; i < length && width <= INT_MAX; ++i) {
    if (find_stroke_glyph(face, text[i], glyph)) width += scale_units(glyph.right - glyph.left, font, size);
  }
  return width > INT_MAX ? INT_MAX : static_cast<int>(width);
}

int stroke_text_height(const StrokeFace& face, int font, int size) {
  return static_cast<int>(scale_units(face.baseline - face.cap_top, font, size));
}

void stroke_draw_text(const StrokeFace& face, int font, int size, long x, long y, const unsigned char* text,
                      size_t length, TextPlotter& plotter) {
  const auto plot = [&plotter](long px, long py) { plot_point(plotter, px, py); };
  long pen_x = x;
  StrokeGlyph glyph;
  for (size_t i = 0; i < length; ++i) {
    if (!find_stroke_glyph(face, text[i], glyph)) continue;
    bool pen_down = false;
    long last_x = 0;
    long last_y = 0;
    for (size_t p = 0; p < glyph.count; ++p) {
      const int unit_x = signed_byte(glyph.points[p * STROKE_POINT_SIZE]);
      const int unit_y = signed_byte(glyph.points[p * STROKE_POINT_SIZE + 1]);
      if (unit_x == POINT_PEN_UP) {
        pen_down = false;
        continue;
      }
      const long px = pen_x + scale_units(unit_x - glyph.left, font, size);
      const long py = y + scale_units(unit_y - face.cap_top, font, size);
      // A stroke's first point is a line of its own, so a stroke of one
      // point is still a dot.
      if (!pen_down) {
        last_x = px;
        last_y = py;
      }
      raster_line(last_x, last_y, px, py, plot);
      pen_down = true;
      last_x = px;
      last_y = py;
    }
    pen_x += scale_units(glyph.right - glyph.left, font, size);
  }
}

}  // namespace pc
