// The window's size on a desktop: the EGA screen's 4:3 shape (logical
// 640 × 480) at the largest whole multiple that fits the desktop's usable
// area, never below 640 × 480 (smaller, the nearest-pixel picture loses
// strokes of the thin fonts).
#pragma once

namespace pc {

constexpr int MIN_WINDOW_W = 640;
constexpr int MIN_WINDOW_H = 480;

struct WindowSize {
  int w;
  int h;
};

// usable_w × usable_h: the desktop's area less its panels. An unknown area
// (0 or less) gives the smallest window.
WindowSize window_size_for(int usable_w, int usable_h);

}  // namespace pc
