// The key cap is line work in magenta, five fills that stop at it, and the
// same line work again in black over every magenta pixel.
#include "shared/key_cap.h"

#include "pc/graphics/bgi.h"
#include "shared/screen_frame.h"

namespace {

constexpr int BEVEL = 5;
constexpr int BOUNDARY = MAGENTA;  // no screen draws it, so fills stop only at the line work
// The missed mark stands a pixel clear of the face's outline.
constexpr int16_t CAP_MARK_SIZE = 8;
constexpr int16_t CAP_MARK_INSET = BEVEL + 2;

void fill_region(int x, int y, int colour) {
  setfillstyle(SOLID_FILL, colour);
  floodfill(x, y, BOUNDARY);
}

}  // namespace

void draw_key_outline(int16_t x, int16_t y, int16_t width, int16_t height, int colour) {
  const int right = x + width;
  const int bottom = y + height;
  setcolor(colour);
  rectangle(x, y, right, bottom);
  rectangle(x + BEVEL, y + BEVEL, right - BEVEL, bottom - BEVEL);
  moveto(x, y);
  lineto(x + BEVEL, y + BEVEL);
  moveto(right, y);
  lineto(right - BEVEL, y + BEVEL);
  moveto(x, bottom);
  lineto(x + BEVEL, bottom - BEVEL);
  moveto(right, bottom);
  lineto(right - BEVEL, bottom - BEVEL);
}

void draw_missed_mark(int16_t right, int16_t top, int16_t size) {
  setcolor(BLACK);
  for (int16_t row = 0; row < size; ++row) line(right - (size - 1 - row), top + row, right, top + row);
}

void mark_key_cap(int16_t x, int16_t y, int16_t width) {
  draw_missed_mark(static_cast<int16_t>(x + width - CAP_MARK_INSET), static_cast<int16_t>(y + CAP_MARK_INSET),
                   CAP_MARK_SIZE);
}

void draw_key_cap(int16_t x, int16_t y, int16_t width, int16_t height, int face_colour, uint8_t label,
                  int16_t pressed) {
  const int16_t half_w = static_cast<int16_t>(width / 2);
  const int16_t half_h = static_cast<int16_t>(height / 2);
  const int light = pressed != 0 ? BLACK : WHITE;

  draw_key_outline(x, y, width, height, BOUNDARY);
  fill_region(x + half_w, y + 2, light);              // top
  fill_region(x + half_w, y + height - 2, DARKGRAY);  // bottom
  fill_region(x + width - 2, y + half_h, BLACK);      // right
  fill_region(x + 2, y + half_h, light);              // left
  fill_region(x + half_w, y + half_h, face_colour);   // face
  draw_key_outline(x, y, width, height, BLACK);

  set_default_text_style();
  int16_t lx = static_cast<int16_t>(x + half_w - textwidth("H") / 2);
  int16_t ly = static_cast<int16_t>(y + half_h + 5 - textheight("H") / 2);
  print_at(lx, ly, "%c", label);
}
