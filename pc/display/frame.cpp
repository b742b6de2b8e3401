#include "pc/display/frame.h"

#include "pc/hardware/machine.h"

namespace pc {
namespace {

// Where one output pixel takes its colour from along an axis: source
// pixel `first`, mixed with first + 1 by weight/256.
struct Tap {
  int first;
  int weight;
};

std::vector<Tap> axis_taps(int source, int target) {
  std::vector<Tap> taps(static_cast<size_t>(target));
  for (int d = 0; d < target; ++d) {
    // The output pixel covers [a, b) in units of 1/target source pixels.
    const long long a = static_cast<long long>(d) * source;
    const long long b = a + source;
    Tap tap{static_cast<int>(a / target), 0};
    if (source > target) {
      tap.first = static_cast<int>((a + b) / 2 / target);  // shrinking: nearest
    } else {
      const long long boundary = static_cast<long long>(tap.first + 1) * target;
      if (b > boundary) tap.weight = static_cast<int>((b - boundary) * 256 / source);
    }
    taps[static_cast<size_t>(d)] = tap;
  }
  return taps;
}

inline uint32_t mix(uint32_t c0, uint32_t c1, int w) {
  if (w == 0 || c0 == c1) return c0;
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int v0 = static_cast<int>((c0 >> shift) & 0xff);
    const int v1 = static_cast<int>((c1 >> shift) & 0xff);
    out |= static_cast<uint32_t>(v0 + ((v1 - v0) * w + 128) / 256) << shift;
  }
  return out;
}

}  // namespace

FrameRect fit_frame(int window_w, int window_h) {
  if (window_w <= 0 || window_h <= 0) return FrameRect{0, 0, 0, 0};
  int w = window_w;
  int h = window_w * 3 / 4;
  if (h > window_h) {
    h = window_h;
    w = window_h * 4 / 3;
  }
  if (w < 1) w = 1;
  if (h < 1) h = 1;
  return FrameRect{(window_w - w) / 2, (window_h - h) / 2, w, h};
}

void scale_page(const uint8_t* page, const uint32_t palette[16], int w, int h, std::vector<uint32_t>& out) {
  out.assign(static_cast<size_t>(w > 0 ? w : 0) * static_cast<size_t>(h > 0 ? h : 0), 0);
  scale_page(page, palette, w, h, out.data(), w);
}

void scale_page(const uint8_t* page, const uint32_t palette[16], int w, int h, uint32_t* out, int pitch) {
  scale_page_rows(page, palette, w, h, out, pitch, 0, h);
}

void frame_rows_of(int first_row, int end_row, int h, int& first_y, int& end_y) {
  // Output row y covers page rows y * 350 / h to (y + 1) * 350 / h; one row
  // more on each side covers the mix with a neighbour.
  first_y = static_cast<int>(static_cast<long long>(first_row) * h / PAGE_HEIGHT) - 1;
  end_y = static_cast<int>((static_cast<long long>(end_row) * h + PAGE_HEIGHT - 1) / PAGE_HEIGHT) + 1;
  if (first_y < 0) first_y = 0;
  if (end_y > h) end_y = h;
}

void scale_page_rows(const uint8_t* page, const uint32_t palette[16], int w, int h, uint32_t* out, int pitch,
                     int first_y, int end_y) {
  if (w <= 0 || h <= 0) return;
  if (first_y < 0) first_y = 0;
  if (end_y > h) end_y = h;
  const std::vector<Tap> across = axis_taps(PAGE_WIDTH, w);
  const std::vector<Tap> down = axis_taps(PAGE_HEIGHT, h);

  // Page rows scaled across, made on demand; the two most recent are kept.
  std::vector<uint32_t> rows[2] = {std::vector<uint32_t>(static_cast<size_t>(w)),
                                   std::vector<uint32_t>(static_cast<size_t>(w))};
  int row_of[2] = {-1, -1};
  auto scaled_row = [&](int source_row) -> const uint32_t* {
    for (int i = 0; i < 2; ++i) {
      if (row_of[i] == source_row) return rows[i].data();
    }
    const int slot = row_of[0] < row_of[1] ? 0 : 1;  // the older row
    const uint8_t* src = page + static_cast<size_t>(source_row) * PAGE_WIDTH;
    uint32_t* dst = rows[slot].data();
    for (int x = 0; x < w; ++x) {
      const Tap t = across[static_cast<size_t>(x)];
      const uint32_t c0 = palette[src[t.first] & 15];
      dst[x] = t.weight == 0 ? c0 : mix(c0, palette[src[t.first + 1] & 15], t.weight);
    }
    row_of[slot] = source_row;
    return dst;
  };

  for (int y = first_y; y < end_y; ++y) {
    const Tap t = down[static_cast<size_t>(y)];
    uint32_t* dst = out + static_cast<size_t>(y) * static_cast<size_t>(pitch);
    const uint32_t* r0 = scaled_row(t.first);
    if (t.weight == 0) {
      for (int x = 0; x < w; ++x) dst[x] = r0[x];
    } else {
      const uint32_t* r1 = scaled_row(t.first + 1);
      r0 = scaled_row(t.first);  // still cached: the two rows fit
      for (int x = 0; x < w; ++x) dst[x] = mix(r0[x], r1[x], t.weight);
    }
  }
}

}  // namespace pc
