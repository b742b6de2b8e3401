// 4-connected flood fill up to a border colour, span by span with an
// explicit stack, so no region is too large for it.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "pc/graphics/bgi.h"
#include "pc/graphics/state.h"

using pc::PAGE_HEIGHT;
using pc::PAGE_WIDTH;

namespace {

// A point to fill from, with the span of the row it was found from: that
// row is filled over the span already, so only its parts beyond are looked at.
struct Seed {
  int16_t x;
  int16_t y;
  int16_t from_y;  // the row of the span that found it; y itself for the first seed
  int16_t from_left;
  int16_t from_right;
};

// Pixels painted by the running fill carry its generation; a new fill takes
// the next number instead of clearing the whole map.
std::vector<uint16_t>& painted_map() {
  static std::vector<uint16_t> map(static_cast<size_t>(PAGE_WIDTH) * PAGE_HEIGHT, 0);
  return map;
}

uint16_t next_generation() {
  static uint16_t generation = 0;
  if (++generation == 0) {
    std::fill(painted_map().begin(), painted_map().end(), 0);
    generation = 1;
  }
  return generation;
}

}  // namespace

// Paints every pixel that is not of the border colour and is connected to
// the seed through left, right, upper and lower neighbours, pixels that
// already have the fill colour included.
void floodfill(int x, int y, int border) {
  x = pc::as_coordinate(x);
  y = pc::as_coordinate(y);
  auto& pixels = pc::active_pixels();
  if (!pc::on_screen(x, y) || pixels[y][x] == border) return;
  const pc::GraphicsState& g = pc::graphics();
  const uint8_t colour = static_cast<uint8_t>(g.fill_pattern == SOLID_FILL ? g.fill_colour : g.background);

  uint16_t* const done = painted_map().data();
  const uint16_t generation = next_generation();
  auto open = [&](const uint8_t* row, const uint16_t* done_row, int px) {
    return row[px] != border && done_row[px] != generation;
  };

  // Kept between fills: most fills are small, and this saves growing it anew.
  static std::vector<Seed> stack;
  stack.clear();
  // Pushes a seed for every run of open pixels of row ny from x = from to
  // to, found from the span (span_first, span_last) of row span_y.
  auto look_at_row = [&](int ny, int from, int to, int16_t span_y, int16_t span_first, int16_t span_last) {
    const uint8_t* const row = pixels[ny];
    const uint16_t* const done_row = done + static_cast<size_t>(ny) * PAGE_WIDTH;
    bool in_run = false;
    for (int px = from; px <= to; ++px) {
      const bool o = open(row, done_row, px);
      if (o && !in_run)
        stack.push_back(Seed{static_cast<int16_t>(px), static_cast<int16_t>(ny), span_y, span_first, span_last});
      in_run = o;
    }
  };
  stack.push_back(Seed{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(y), 1, 0});
  while (!stack.empty()) {
    const Seed s = stack.back();
    stack.pop_back();
    uint8_t* const row = pixels[s.y];
    uint16_t* const done_row = done + static_cast<size_t>(s.y) * PAGE_WIDTH;
    if (!open(row, done_row, s.x)) continue;
    int left = s.x;
    while (left > 0 && open(row, done_row, left - 1)) --left;
    int right = s.x;
    while (right < PAGE_WIDTH - 1 && open(row, done_row, right + 1)) ++right;
    std::fill(row + left, row + right + 1, colour);
    std::fill(done_row + left, done_row + right + 1, generation);
    const int16_t first = static_cast<int16_t>(left);
    const int16_t last = static_cast<int16_t>(right);
    for (int ny : {s.y - 1, s.y + 1}) {
      if (ny < 0 || ny >= PAGE_HEIGHT) continue;
      if (ny != s.from_y) {
        look_at_row(ny, left, right, s.y, first, last);
      } else {
        look_at_row(ny, left, std::min(right, s.from_left - 1), s.y, first, last);
        look_at_row(ny, std::max(left, s.from_right + 1), right, s.y, first, last);
      }
    }
  }
}
