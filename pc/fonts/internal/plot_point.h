// The pixels of drawn text on their way to the caller's plotter.
#pragma once

#include <climits>

#include "pc/fonts/font_text.h"

namespace pc {

// Passes (x, y) to plotter when both fit in an int; a point beyond that is
// far off any page.
inline void plot_point(TextPlotter& plotter, long x, long y) {
  if (x >= INT_MIN && x <= INT_MAX && y >= INT_MIN && y <= INT_MAX)
    plotter.plot(static_cast<int>(x), static_cast<int>(y));
}

}  // namespace pc
