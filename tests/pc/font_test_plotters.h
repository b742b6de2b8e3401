// Plotters that collect what the font module draws.
#pragma once

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <utility>

#include "pc/fonts/font_text.h"

namespace font_test {

struct PixelSet : pc::TextPlotter {
  std::set<std::pair<int, int>> pixels;
  void plot(int x, int y) override { pixels.insert({x, y}); }
};

// The bounding box of the ink, both edges included.
struct InkBox : pc::TextPlotter {
  int left = INT_MAX;
  int right = INT_MIN;
  int top = INT_MAX;
  int bottom = INT_MIN;
  bool empty() const { return left > right; }
  void plot(int x, int y) override {
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
};

inline const unsigned char* bytes(const char* text) { return reinterpret_cast<const unsigned char*>(text); }

inline const unsigned char* bytes(const std::string& text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace font_test
