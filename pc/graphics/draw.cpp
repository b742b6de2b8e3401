// Colours, solid bars, line work and single pixels on the active page.
#include <algorithm>
#include <cstring>

#include "pc/fonts/raster_line.h"
#include "pc/graphics/bgi.h"
#include "pc/graphics/state.h"
#include "pc/graphics/text_log.h"

using pc::as_coordinate;
using pc::graphics;

namespace {

// Clips pixel by pixel, so a line that runs off the screen still sets its visible part. Only the
// low four bits of the colour are used.
void draw_line(int x0, int y0, int x1, int y1) {
  const uint8_t colour = static_cast<uint8_t>(graphics().colour & 15);
  auto& pixels = pc::active_pixels();
  pc::raster_line(as_coordinate(x0), as_coordinate(y0), as_coordinate(x1), as_coordinate(y1), [&](long x, long y) {
    if (pc::on_screen(static_cast<int>(x), static_cast<int>(y))) pixels[y][x] = colour;
  });
}

}  // namespace

void setcolor(int colour) {
  // An out-of-range colour is ignored and the previous one stays.
  if (colour >= 0 && colour < 16) graphics().colour = colour;
}

int getcolor() { return graphics().colour; }

void setfillstyle(int pattern, int colour) {
  // An unknown pattern leaves both the pattern and the colour as they were.
  if (pattern != EMPTY_FILL && pattern != SOLID_FILL) {
    graphics().result = grError;
    return;
  }
  graphics().fill_pattern = pattern;
  // The pattern is stored even when the colour is out of range; the old fill colour is then kept.
  if (colour >= 0 && colour < 16) graphics().fill_colour = colour;
}

void bar(int left, int top, int right, int bottom) {
  int x0 = as_coordinate(left), y0 = as_coordinate(top), x1 = as_coordinate(right), y1 = as_coordinate(bottom);
  // Corners may come in any order; for example, bar(10, 5, 2, 1) fills x 2..10 and y 1..5.
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  // Tested before clamping. A bar covering the page, such as (-5, -5, 700, 400), is logged like
  // cleardevice.
  const bool whole_page = x0 <= 0 && y0 <= 0 && x1 >= pc::PAGE_WIDTH - 1 && y1 >= pc::PAGE_HEIGHT - 1;
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, pc::PAGE_WIDTH - 1);
  y1 = std::min(y1, pc::PAGE_HEIGHT - 1);
  // A bar lying wholly off the screen draws nothing and logs nothing.
  if (x0 > x1 || y0 > y1) return;
  // An empty fill paints in the background colour.
  const int colour = graphics().fill_pattern == SOLID_FILL ? graphics().fill_colour : graphics().background;
  auto& pixels = pc::active_pixels();
  const int width = x1 - x0 + 1;
  // Each row is contiguous bytes, one per pixel; memset writes the low byte of colour.
  for (int y = y0; y <= y1; ++y) std::memset(&pixels[y][x0], colour, static_cast<size_t>(width));
  if (whole_page) pc::log_page_clear(graphics().active_page);
}

// Each corner lies on two edges and is plotted twice in the same colour.
void rectangle(int left, int top, int right, int bottom) {
  draw_line(left, top, right, top);
  draw_line(right, top, right, bottom);
  draw_line(right, bottom, left, bottom);
  draw_line(left, bottom, left, top);
}

void line(int x0, int y0, int x1, int y1) { draw_line(x0, y0, x1, y1); }

void moveto(int x, int y) {
  graphics().x = as_coordinate(x);
  graphics().y = as_coordinate(y);
}

void lineto(int x, int y) {
  draw_line(graphics().x, graphics().y, x, y);
  // The current position moves to (x, y) even when that point lies off the screen.
  moveto(x, y);
}

void putpixel(int x, int y, int colour) { pc::plot_clipped(as_coordinate(x), as_coordinate(y), colour); }

unsigned getpixel(int x, int y) {
  x = as_coordinate(x);
  y = as_coordinate(y);
  // A point off the screen reads as colour 0.
  return pc::on_screen(x, y) ? pc::active_pixels()[y][x] : 0u;
}
