#include "menu/title.h"

#include "pc/graphics/bgi.h"
#include "pc/services/speaker.h"
#include "shared/key_cap.h"
#include "shared/machine_switches.h"
#include "shared/prompt.h"
#include "shared/screen_frame.h"

namespace {

const char PRODUCT_TITLE[] = "NIMO TAK";
constexpr int CELLS = 8;
constexpr int CELL_WAIT_MS = 250;
constexpr int16_t CAP_SIZE = 50;

}  // namespace

void show_title() {
  fill_screen(BLUE);
  for (int i = 1; i <= CELLS; ++i) {
    const char letter = PRODUCT_TITLE[i - 1];
    if (letter != ' ') {
      const int16_t x = static_cast<int16_t>(CAP_SIZE * i + 50);
      draw_key_cap(x, 50, CAP_SIZE, CAP_SIZE, GREEN, 0, 0);
      settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
      int16_t letter_x = static_cast<int16_t>(CAP_SIZE * i + 65);
      int16_t letter_y = 58;
      print_at(letter_x, letter_y, "%c", letter);
      console_beep();
    }
    pc::delay_ms(CELL_WAIT_MS);
  }
  setcolor(WHITE);
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
  outtextxy(125, 120, "A touch type training program.");
  outtextxy(150, 200, "Beta Test version 95.6.");
  press_enter_prompt();
}
