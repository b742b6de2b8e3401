// The common screen frame, its fills and text at a caller's cursor.
#include "shared/screen_frame.h"

#include <cstdarg>
#include <cstdio>

#include "pc/graphics/bgi.h"
#include "shared/kit_program.h"

void fill_screen(int colour) {
  setfillstyle(SOLID_FILL, colour);
  bar(0, 0, 680, 350);
}

void draw_frame() {
  const int t = kit_program.title_top;
  fill_screen(BLUE);
  setfillstyle(SOLID_FILL, RED);
  bar(200, t, 385, t + 25);
  setcolor(YELLOW);
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
  outtextxy(205, t, "Zeruvudo Raduviv");
  settextstyle(SMALL_FONT, HORIZ_DIR, 6);
}

void set_default_text_style() { settextstyle(DEFAULT_FONT, HORIZ_DIR, 1); }

int print_at(int16_t& x, int16_t& y, const char* format, ...) {
  char text[140] = {0};
  va_list args;
  va_start(args, format);
  const int wanted = std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  outtextxy(x, y, text);
  y = static_cast<int16_t>(y + textheight("H") + 2);
  if (wanted < 0) return 0;
  return wanted < static_cast<int>(sizeof text) ? wanted : static_cast<int>(sizeof text) - 1;
}

void clear_lower_area(int16_t x0, int16_t y0) {
  setfillstyle(SOLID_FILL, BLUE);
  bar(x0, y0 + 280, x0 + 625, y0 + 380);
}
