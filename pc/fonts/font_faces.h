// Inside the font module: the parsed linked-in faces and the drawing of each
// kind of face. font.h is the interface the graphics layer uses.
#pragma once

#include <cstddef>

#include "pc/fonts/font.h"

namespace pc {

// BGI code of a damaged or unknown font image.
constexpr int GR_INVALID_FONT = -13;

// A stroked face, pointing into image data laid out as image_format.h says.
struct StrokeFace {
  int first_char = 0;
  int glyph_count = 0;
  int cap_top = 0;   // face units, y grows downwards
  int baseline = 0;  // cap_top < baseline
  const unsigned char* glyph_table = nullptr;
  const unsigned char* points = nullptr;
  size_t point_count = 0;
};

struct StrokeGlyph {
  int left = 0;
  int right = 0;
  const unsigned char* points = nullptr;  // count (x, y) signed byte pairs
  size_t count = 0;
};

// Reads stroked face data of length bytes; false unless every glyph's points
// lie inside the data.
bool parse_stroke_face(const unsigned char* data, size_t length, StrokeFace& face);

// The glyph of character c; false when the face has none.
bool find_stroke_glyph(const StrokeFace& face, unsigned char c, StrokeGlyph& glyph);

// The linked-in faces, each checked once on first use: the stroked face of
// font 1..4, or the 256 8-row glyphs of the bitmap font; nullptr for any other
// number or an image that fails its check.
const StrokeFace* linked_stroke_face(int font);
const unsigned char* linked_bitmap_glyphs();

// Text in the bitmap font (size >= 1, length >= 1: checked by the caller).
int bitmap_text_width(int size, size_t length);
int bitmap_text_height(int size);
void bitmap_draw_text(const unsigned char* glyphs, int size, long x, long y, const unsigned char* text, size_t length,
                      TextPlotter& plotter);

// Text in a stroked face (font 1..4 and size 1..10: checked by the caller).
int stroke_text_width(const StrokeFace& face, int font, int size, const unsigned char* text, size_t length);
int stroke_text_height(const StrokeFace& face, int font, int size);
void stroke_draw_text(const StrokeFace& face, int font, int size, long x, long y, const unsigned char* text,
                      size_t length, TextPlotter& plotter);

// Passes (x, y) to plotter when both fit in an int; a point beyond that is
// far off any page.
void plot_point(TextPlotter& plotter, long x, long y);

}  // namespace pc
