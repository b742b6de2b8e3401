#include "pc/harness/shot.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "pc/hardware/ega_palette.h"

namespace pc::harness {
namespace {

// The PNG palette: the EGA colours of the display.
std::vector<png_color> ega_palette() {
  std::vector<png_color> colours(EGA_COLOURS);
  for (int i = 0; i < EGA_COLOURS; ++i) {
    colours[i] =
        png_color{static_cast<png_byte>(EGA_PALETTE[i] >> 16), static_cast<png_byte>((EGA_PALETTE[i] >> 8) & 0xFF),
                  static_cast<png_byte>(EGA_PALETTE[i] & 0xFF)};
  }
  return colours;
}

// libpng reports errors by longjmp: only plain data lives in this frame.
bool encode(FILE* file, png_bytep* rows, const png_color* palette) {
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
  png_set_PLTE(png, info, palette, EGA_COLOURS);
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
  const bool encoded = encode(file, rows.data(), ega_palette().data());
  const bool closed = std::fclose(file) == 0;
  if (!encoded || !closed) {
    error = path + ": cannot write the PNG";
    return false;
  }
  return true;
}

}  // namespace pc::harness
