// Text in the 8x8 bitmap font: each glyph pixel is a size x size block, so a
// character is 8 * size pixels wide and high.
#include "pc/fonts/internal/bitmap_text.h"

#include <climits>

#include "pc/fonts/image_format.h"
#include "pc/fonts/internal/plot_point.h"

namespace pc {

namespace {

constexpr long CELL_PIXELS = 8;

}  // namespace

int bitmap_text_width(int size, size_t length) {
  const size_t per_char = static_cast<size_t>(CELL_PIXELS * size);
  return length > static_cast<size_t>(INT_MAX) / per_char ? INT_MAX : static_cast<int>(length * per_char);
}

int bitmap_text_height(int size) { return static_cast<int>(CELL_PIXELS * size); }

void bitmap_draw_text(const unsigned char* glyphs, int size, long x, long y, const unsigned char* text, size_t length,
                      TextPlotter& plotter) {
  for (size_t i = 0; i < length; ++i) {
    const unsigned char* rows = glyphs + static_cast<size_t>(text[i]) * BITMAP_GLYPH_ROWS;
    const long cell_x = x + static_cast<long>(i) * CELL_PIXELS * size;
    for (long row = 0; row < CELL_PIXELS; ++row) {
      for (long column = 0; column < CELL_PIXELS; ++column) {
        if ((rows[row] & (0x80 >> column)) == 0) continue;
        for (long dy = 0; dy < size; ++dy) {
          for (long dx = 0; dx < size; ++dx) plot_point(plotter, cell_x + column * size + dx, y + row * size + dy);
        }
      }
    }
  }
}

}  // namespace pc
