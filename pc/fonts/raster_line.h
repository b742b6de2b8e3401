// The one line rasteriser of the graphics layer: lines, rectangles and the
// strokes of the stroked fonts all come from here, so a text drawn again
// off-screen sets exactly the pixels it set on the page.
#pragma once

#include <cstdlib>

namespace pc {

// Bresenham's line from (x0, y0) to (x1, y1), both end points included,
// one pixel wide; calls plot(x, y) for every pixel, in order from the start.
template <typename Plot>
void raster_line(long x0, long y0, long x1, long y1, Plot&& plot) {
  const long dx = std::labs(x1 - x0);
  const long dy = -std::labs(y1 - y0);
  const long sx = x0 < x1 ? 1 : -1;
  const long sy = y0 < y1 ? 1 : -1;
  long err = dx + dy;
  for (;;) {
    plot(x0, y0);
    if (x0 == x1 && y0 == y1) return;
    const long e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

}  // namespace pc
