// Reading stroked face data (layout in image_format.h).
#include "pc/fonts/internal/stroke_face.h"

#include "pc/fonts/image_format.h"

namespace pc {

bool parse_stroke_face(const unsigned char* data, size_t length, StrokeFace& face) {
  // On a false return, face may already hold the fields read before the failing test.
  if (length < STROKE_FACE_HEADER_SIZE) return false;
  face.first_char = data[0];
  face.glyph_count = data[1];
  face.cap_top = signed_byte(data[2]);
  face.baseline = signed_byte(data[3]);
  // glyph_count is at most 255, so the table ends by byte 4 + 255 * 6 = 1534.
  const size_t table_end = STROKE_FACE_HEADER_SIZE + static_cast<size_t>(face.glyph_count) * STROKE_GLYPH_ENTRY_SIZE;
  // The face's codes must end by 255; for example, first 32 with count 224 reaches exactly 255.
  // The bytes after the table must be whole (x, y) pairs.
  if (face.cap_top >= face.baseline || face.first_char + face.glyph_count > 256 || table_end > length ||
      (length - table_end) % STROKE_POINT_SIZE != 0) {
    return false;
  }
  face.glyph_table = data + STROKE_FACE_HEADER_SIZE;
  face.points = data + table_end;
  face.point_count = (length - table_end) / STROKE_POINT_SIZE;
  for (int i = 0; i < face.glyph_count; ++i) {
    const unsigned char* entry = face.glyph_table + static_cast<size_t>(i) * STROKE_GLYPH_ENTRY_SIZE;
    // Each glyph needs first point + count <= point_count; for example, first 10 with count 5
    // needs 15 points. find_stroke_glyph can then hand out points without checking again.
    if (static_cast<size_t>(read_le16(entry + 2)) + read_le16(entry + 4) > face.point_count) return false;
  }
  return true;
}

bool find_stroke_glyph(const StrokeFace& face, unsigned char c, StrokeGlyph& glyph) {
  // c - first_char is then an index from 0 to glyph_count - 1 in the glyph table.
  if (c < face.first_char || c >= face.first_char + face.glyph_count) return false;
  const unsigned char* entry = face.glyph_table + static_cast<size_t>(c - face.first_char) * STROKE_GLYPH_ENTRY_SIZE;
  glyph.left = signed_byte(entry[0]);
  glyph.right = signed_byte(entry[1]);
  glyph.points = face.points + static_cast<size_t>(read_le16(entry + 2)) * STROKE_POINT_SIZE;
  glyph.count = read_le16(entry + 4);
  return true;
}

}  // namespace pc
