// Reads the indexed PNG files that pc-run's shots are.
#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

struct Png {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int bit_depth = 0;
  int colour_type = 0;
  std::vector<png_color> palette;
  std::vector<uint8_t> pixels;  // rows as stored
  // The palette index at (x, y) of an 8-bit indexed image.
  uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

bool read_png(const std::string& path, Png& out);

}  // namespace test_support
