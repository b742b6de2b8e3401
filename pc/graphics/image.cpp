// Rectangles of the active page copied into a buffer and back. A buffer
// starts with its width, its height and a tag made from both, so that
// putimage can refuse a buffer that getimage did not fill.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "pc/graphics/bgi.h"
#include "pc/graphics/state.h"
#include "pc/graphics/text_log.h"

namespace {

constexpr uint16_t IMAGE_TAG = 0x4950;
constexpr size_t IMAGE_HEADER_BYTES = 6;

struct Rect {
  int x0, y0, x1, y1;
  int width() const { return x1 - x0 + 1; }
  int height() const { return y1 - y0 + 1; }
};

Rect normalised(int left, int top, int right, int bottom) {
  Rect r{pc::as_coordinate(left), pc::as_coordinate(top), pc::as_coordinate(right), pc::as_coordinate(bottom)};
  if (r.x0 > r.x1) std::swap(r.x0, r.x1);
  if (r.y0 > r.y1) std::swap(r.y0, r.y1);
  return r;
}

uint16_t image_tag(uint16_t width, uint16_t height) { return static_cast<uint16_t>(IMAGE_TAG ^ width ^ height); }

bool fits_in_page(const Rect& r) { return r.width() <= pc::PAGE_WIDTH && r.height() <= pc::PAGE_HEIGHT; }

}  // namespace

// The byte count of an image of the rectangle; 0xFFFF when it does not fit
// in 16 bits, as on the PC.
unsigned imagesize(int left, int top, int right, int bottom) {
  const Rect r = normalised(left, top, right, bottom);
  const unsigned long bytes =
      IMAGE_HEADER_BYTES + static_cast<unsigned long>(r.width()) * static_cast<unsigned long>(r.height());
  return bytes > 0xFFFEu ? 0xFFFFu : static_cast<unsigned>(bytes);
}

void getimage(int left, int top, int right, int bottom, void* buffer) {
  const Rect r = normalised(left, top, right, bottom);
  if (buffer == nullptr || !fits_in_page(r)) {
    pc::graphics().result = grError;
    return;
  }
  auto* out = static_cast<uint8_t*>(buffer);
  const uint16_t w = static_cast<uint16_t>(r.width());
  const uint16_t h = static_cast<uint16_t>(r.height());
  const uint16_t tag = image_tag(w, h);
  std::memcpy(out, &w, 2);
  std::memcpy(out + 2, &h, 2);
  std::memcpy(out + 4, &tag, 2);
  uint8_t* p = out + IMAGE_HEADER_BYTES;
  const auto& pixels = pc::active_pixels();
  // Rows copied whole where they lie on the screen; what lies off it reads 0.
  const int visible_x0 = std::max(r.x0, 0);
  const int visible_x1 = std::min(r.x1, pc::PAGE_WIDTH - 1);
  for (int y = r.y0; y <= r.y1; ++y, p += r.width()) {
    if (y < 0 || y >= pc::PAGE_HEIGHT || visible_x0 > visible_x1) {
      std::memset(p, 0, static_cast<size_t>(r.width()));
      continue;
    }
    std::memset(p, 0, static_cast<size_t>(visible_x0 - r.x0));
    const int visible_width = visible_x1 - visible_x0 + 1;
    std::memcpy(p + (visible_x0 - r.x0), &pixels[y][visible_x0], static_cast<size_t>(visible_width));
    std::memset(p + (visible_x1 - r.x0 + 1), 0, static_cast<size_t>(r.x1 - visible_x1));
  }
}

void putimage(int left, int top, const void* buffer, int op) {
  if (buffer == nullptr || op != COPY_PUT) {
    pc::graphics().result = grError;
    return;
  }
  const auto* in = static_cast<const uint8_t*>(buffer);
  uint16_t w = 0, h = 0, tag = 0;
  std::memcpy(&w, in, 2);
  std::memcpy(&h, in + 2, 2);
  std::memcpy(&tag, in + 4, 2);
  if (tag != image_tag(w, h) || w == 0 || h == 0 || w > pc::PAGE_WIDTH || h > pc::PAGE_HEIGHT) {
    pc::graphics().result = grError;
    return;
  }
  const int x0 = pc::as_coordinate(left);
  const int y0 = pc::as_coordinate(top);
  const uint8_t* p = in + IMAGE_HEADER_BYTES;
  auto& pixels = pc::active_pixels();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint8_t colour = *p++;
      if (pc::on_screen(x0 + x, y0 + y)) pixels[y0 + y][x0 + x] = colour;
    }
  }
  if (x0 <= 0 && y0 <= 0 && x0 + w >= pc::PAGE_WIDTH && y0 + h >= pc::PAGE_HEIGHT)
    pc::log_page_clear(pc::graphics().active_page);
}
