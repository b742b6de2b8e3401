#include "pc/harness/shot.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace pc {
namespace harness {
namespace {

constexpr int EGA_COLOURS = 16;

// clang-format off
const png_color ega_palette[EGA_COLOURS] = {
  // red  green  blue        colour
  {0x00, 0x00, 0x00},  // 0  black
  {0x00, 0x00, 0xAA},  // 1  blue
  {0x00, 0xAA, 0x00},  // 2  green
  {0x00, 0xAA, 0xAA},  // 3  cyan
  {0xAA, 0x00, 0x00},  // 4  red
  {0xAA, 0x00, 0xAA},  // 5  magenta
  {0xAA, 0x55, 0x00},  // 6  brown
  {0xAA, 0xAA, 0xAA},  // 7  light grey
  {0x55, 0x55, 0x55},  // 8  dark grey
  {0x55, 0x55, 0xFF},  // 9  light blue
  {0x55, 0xFF, 0x55},  // 10 light green
  {0x55, 0xFF, 0xFF},  // 11 light cyan
  {0xFF, 0x55, 0x55},  // 12 light red
  {0xFF, 0x55, 0xFF},  // 13 light magenta
  {0xFF, 0xFF, 0x55},  // 14 yellow
  {0xFF, 0xFF, 0xFF},  // 15 white
};
// clang-format on

// libpng reports errors by longjmp: only plain data lives in this frame.
bool encode(FILE* file, png_bytep* rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, PAGE_WIDTH, PAGE_HEIGHT, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, ega_palette, EGA_COLOURS);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool write_shot_png(const MachineBlock& m, const std::string& path, std::string& error) {
  // A copy taken at once, so the picture is one moment of the page; the
  // four EGA planes give colour numbers 0-15.
  const uint32_t page = m.visual_page.load() % PAGE_COUNT;
  std::vector<uint8_t> pixels(static_cast<size_t>(PAGE_WIDTH) * PAGE_HEIGHT, 0);
  std::memcpy(pixels.data(), m.pages[page], pixels.size());
  for (uint8_t& p : pixels) p &= 0x0F;
  std::vector<png_bytep> rows(PAGE_HEIGHT, nullptr);
  for (int y = 0; y < PAGE_HEIGHT; ++y) rows[y] = pixels.data() + static_cast<size_t>(y) * PAGE_WIDTH;

  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  const bool encoded = encode(file, rows.data());
  const bool closed = std::fclose(file) == 0;
  if (!encoded || !closed) {
    error = path + ": cannot write the PNG";
    return false;
  }
  return true;
}

}  // namespace harness
}  // namespace pc
