// A stroked face read from its image data (layout in image_format.h).
#pragma once

#include <cstddef>

namespace pc {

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

}  // namespace pc
