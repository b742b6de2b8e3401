// Layout of the linked-in font and driver images, shared by the build-time
// converters that write them and the checks that read them.
//
// An image is a 16-byte header followed by its data, all numbers little-endian:
//   0  magic, 4 bytes ("PCFN" for a font, "PCDV" for the driver)
//   4  format version, 2 bytes
//   6  number, 2 bytes (font number 0..4, or the driver number)
//   8  data length in bytes, 4 bytes
//  12  checksum, 4 bytes: FNV-1a over header bytes 4..11 and then the data,
//      so a changed version, number or length shows as a mismatch too
//  16  data
//
// Bitmap font data (font 0): 256 glyphs of 8 rows, one byte per row, top row
// first, bit 7 the leftmost pixel.
//
// Stroked face data (fonts 1..4):
//   0  first character code, 1 byte
//   1  glyph count, 1 byte
//   2  cap top, signed byte: y of the top of "H" in face units (y grows down)
//   3  baseline, signed byte: y of the bottom of "H"
//   4  glyph table, 6 bytes a glyph: left extent, right extent (signed
//      bytes), first point, point count (2 bytes each)
//   .. points, 2 signed bytes (x, y) each; x == POINT_PEN_UP lifts the pen
//
// Driver data: mode records of 8 bytes: mode number, colours, pages (1 byte
// each), a spare byte, then width and height (2 bytes each).
#pragma once

#include <cstddef>
#include <cstdint>

namespace pc {

constexpr size_t IMAGE_HEADER_SIZE = 16;
constexpr uint16_t IMAGE_FORMAT_VERSION = 1;
constexpr unsigned char FONT_IMAGE_MAGIC[4] = {'P', 'C', 'F', 'N'};
constexpr unsigned char DRIVER_IMAGE_MAGIC[4] = {'P', 'C', 'D', 'V'};
// No image comes near this; a larger length field is damage, and the check
// never reads that far.
constexpr uint32_t IMAGE_MAX_DATA_LENGTH = 65536;

constexpr size_t BITMAP_GLYPH_COUNT = 256;
constexpr size_t BITMAP_GLYPH_ROWS = 8;
constexpr size_t BITMAP_DATA_LENGTH = BITMAP_GLYPH_COUNT * BITMAP_GLYPH_ROWS;

constexpr size_t STROKE_FACE_HEADER_SIZE = 4;
constexpr size_t STROKE_GLYPH_ENTRY_SIZE = 6;
constexpr size_t STROKE_POINT_SIZE = 2;
constexpr int POINT_PEN_UP = -128;

constexpr uint16_t DRIVER_NUMBER_EGA = 3;
constexpr size_t DRIVER_MODE_RECORD_SIZE = 8;

// A byte that holds a signed value (two's complement), as that value.
inline int signed_byte(unsigned char b) { return b < 0x80 ? b : b - 0x100; }
inline uint16_t read_le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

inline uint32_t read_le32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// FNV-1a: every step is a bijection of the running value, so changing any
// single byte always changes the result.
inline uint32_t fnv1a_update(uint32_t hash, const unsigned char* bytes, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    hash ^= bytes[i];
    hash *= 16777619u;
  }
  return hash;
}

constexpr uint32_t FNV1A_START = 2166136261u;

// The checksum stored at header offset 12 of an image whose header starts at
// image and whose data length is data_length.
inline uint32_t image_checksum(const unsigned char* image, uint32_t data_length) {
  const uint32_t header_part = fnv1a_update(FNV1A_START, image + 4, 8);
  return fnv1a_update(header_part, image + IMAGE_HEADER_SIZE, data_length);
}

}  // namespace pc
