// The graphics layer's own state: what BGI keeps between calls. It lives in
// the program's memory (every program starts graphics afresh); the pages it
// draws on live in the machine.
#pragma once

#include <cstdint>
#include <string>

#include "pc/services/program_machine.h"

namespace pc {

struct GraphicsState {
  bool initialised = false;
  int result = 0;              // graphresult(), reset when read
  std::string failure_reason;  // the display's reason for the last failure
  bool driver_registered = false;
  unsigned fonts_registered = 0;  // bit n: font n registered
  int active_page = 0;
  int colour = 15;
  int background = 0;
  int fill_pattern = 1;
  int fill_colour = 15;
  int font = 0;
  int text_size = 1;
  int x = 0;  // current position of moveto / lineto
  int y = 0;
};

GraphicsState& graphics();

// The active page's pixels.
uint8_t (&active_pixels())[PAGE_HEIGHT][PAGE_WIDTH];

// A 16-bit coordinate as the PC holds it.
inline int as_coordinate(int v) { return static_cast<int16_t>(v); }

inline bool on_screen(int x, int y) { return x >= 0 && x < PAGE_WIDTH && y >= 0 && y < PAGE_HEIGHT; }

inline void plot_clipped(int x, int y, int colour) {
  if (on_screen(x, y)) active_pixels()[y][x] = static_cast<uint8_t>(colour & 15);
}

// Resets colours, fill, text style, current position and pages to their
// defaults, and clears both pages.
void reset_graphics_defaults();

}  // namespace pc
