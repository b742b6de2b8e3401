// Text in the registered fonts, placed by the top-left corner of its first
// character, in the current colour; every text drawn is logged.
#include <cstring>

#include "pc/fonts/font_text.h"
#include "pc/graphics/bgi.h"
#include "pc/graphics/state.h"
#include "pc/graphics/text_log.h"

namespace {

// Longest text a call takes; anything longer is cut.
constexpr size_t MAX_TEXT_BYTES = 1024;

size_t text_length(const char* text) { return text == nullptr ? 0 : strnlen(text, MAX_TEXT_BYTES); }

const unsigned char* bytes(const char* text) { return reinterpret_cast<const unsigned char*>(text); }

struct PagePlotter : pc::TextPlotter {
  int colour = 15;
  void plot(int x, int y) override { pc::plot_clipped(x, y, colour); }
};

}  // namespace

void settextstyle(int font, int direction, int size) {
  pc::GraphicsState& g = pc::graphics();
  if (font < DEFAULT_FONT || font >= pc::FONT_COUNT) {
    g.result = grInvalidFontNum;
    return;
  }
  if (direction != HORIZ_DIR) {
    g.result = grError;
    return;
  }
  if (font != DEFAULT_FONT && (g.fonts_registered & (1u << font)) == 0) {
    g.result = grFontNotFound;
    font = DEFAULT_FONT;
  }
  g.font = font;
  g.text_size = size < 1 ? 1 : (size > 10 ? 10 : size);
}

void outtextxy(int x, int y, const char* text) {
  const size_t length = text_length(text);
  if (length == 0) return;
  pc::GraphicsState& g = pc::graphics();
  x = pc::as_coordinate(x);
  y = pc::as_coordinate(y);
  PagePlotter plotter;
  plotter.colour = g.colour;
  pc::font_draw_text(g.font, g.text_size, x, y, bytes(text), length, plotter);
  pc::log_text_draw(g.active_page, x, y, g.colour, g.font, g.text_size, bytes(text), length);
}

int textwidth(const char* text) {
  const pc::GraphicsState& g = pc::graphics();
  return pc::font_text_width(g.font, g.text_size, bytes(text), text_length(text));
}

int textheight(const char* /*text*/) {
  const pc::GraphicsState& g = pc::graphics();
  return pc::font_text_height(g.font, g.text_size);
}
