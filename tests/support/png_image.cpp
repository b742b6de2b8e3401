#include "tests/support/png_image.h"

#include <cstdio>

namespace test_support {

bool read_png(const std::string& path, Png& out) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_read_info(png, info);
  png_get_IHDR(png, info, &out.width, &out.height, &out.bit_depth, &out.colour_type, nullptr, nullptr, nullptr);
  png_colorp palette = nullptr;
  int entries = 0;
  if (png_get_PLTE(png, info, &palette, &entries) != 0) out.palette.assign(palette, palette + entries);
  out.pixels.assign(png_get_rowbytes(png, info) * out.height, 0);
  for (png_uint_32 y = 0; y < out.height; ++y)
    png_read_row(png, out.pixels.data() + y * png_get_rowbytes(png, info), nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  return true;
}

}  // namespace test_support
