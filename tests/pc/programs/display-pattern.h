// The pictures display-probe leaves on the two pages: blocks of 40 × 50
// page pixels in all 16 colours, page 1 with other colours than page 0 in
// every block.
#pragma once

#include <cstdint>

constexpr int DISPLAY_BLOCK_W = 40;
constexpr int DISPLAY_BLOCK_H = 50;

inline uint8_t display_pattern(int page, int x, int y) {
  return static_cast<uint8_t>((x / DISPLAY_BLOCK_W + (y / DISPLAY_BLOCK_H) * 3 + page * 8) % 16);
}
