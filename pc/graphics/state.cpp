#include "pc/graphics/state.h"

#include <cstring>

#include "pc/graphics/bgi.h"
#include "pc/graphics/text_log.h"

namespace pc {

GraphicsState& graphics() {
  static GraphicsState state;
  return state;
}

uint8_t (&active_pixels())[PAGE_HEIGHT][PAGE_WIDTH] { return machine().pages[graphics().active_page]; }

void reset_graphics_defaults() {
  GraphicsState& g = graphics();
  g.active_page = 0;
  g.colour = 15;
  g.background = 0;
  g.fill_pattern = SOLID_FILL;
  g.fill_colour = 15;
  g.font = DEFAULT_FONT;
  g.text_size = 1;
  g.x = 0;
  g.y = 0;
  MachineBlock& m = machine();
  std::memset(m.pages, 0, sizeof m.pages);
  m.visual_page.store(0);
  for (int page = 0; page < PAGE_COUNT; ++page) log_page_clear(page);
}

}  // namespace pc
