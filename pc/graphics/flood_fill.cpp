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

struct Seed {
  int16_t x;
  int16_t y;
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

  std::vector<uint16_t>& done = painted_map();
  const uint16_t generation = next_generation();
  auto open = [&](int px, int py) { return pixels[py][px] != border && done[static_cast<size_t>(py) * PAGE_WIDTH + px] != generation; };

  std::vector<Seed> stack;
  stack.push_back({static_cast<int16_t>(x), static_cast<int16_t>(y)});
  while (!stack.empty()) {
    const Seed s = stack.back();
    stack.pop_back();
    if (!open(s.x, s.y)) continue;
    int left = s.x;
    while (left > 0 && open(left - 1, s.y)) --left;
    int right = s.x;
    while (right < PAGE_WIDTH - 1 && open(right + 1, s.y)) ++right;
    for (int px = left; px <= right; ++px) {
      pixels[s.y][px] = colour;
      done[static_cast<size_t>(s.y) * PAGE_WIDTH + px] = generation;
    }
    for (int ny : {s.y - 1, s.y + 1}) {
      if (ny < 0 || ny >= PAGE_HEIGHT) continue;
      bool in_run = false;
      for (int px = left; px <= right; ++px) {
        const bool o = open(px, ny);
        if (o && !in_run) stack.push_back({static_cast<int16_t>(px), static_cast<int16_t>(ny)});
        in_run = o;
      }
    }
  }
}
