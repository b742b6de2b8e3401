// The Enter prompt and the two wait notices.
#include "shared/prompt.h"

#include <cstring>

#include "pc/graphics/bgi.h"
#include "shared/keyboard_reader.h"
#include "shared/screen_frame.h"

namespace {

constexpr int PROMPT_X = 20;
constexpr int PROMPT_Y = 335;

// 52 full blocks: written in blue it covers the longest prompt text.
void erase_prompt_line() {
  char blocks[53] = {0};
  std::memset(blocks, 0xDB, 52);
  setcolor(BLUE);
  outtextxy(PROMPT_X, PROMPT_Y, blocks);
}

}  // namespace

void press_enter_prompt() {
  setcolor(YELLOW);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  outtextxy(PROMPT_X, PROMPT_Y, "Press the ENTER key.");
  while (read_key() != KEY_ENTER) {
  }
  erase_prompt_line();
  setcolor(YELLOW);
  outtextxy(PROMPT_X, PROMPT_Y, "Release the key.");
  wait_key_release();
  erase_prompt_line();
  setcolor(YELLOW);
}

void show_disk_wait() {
  int16_t x = 20;
  int16_t y = 260;
  draw_frame();
  print_at(x, y, "Please wait for disk access.");
}

void show_drawing_wait() {
  draw_frame();
  outtextxy(20, 50, "Please wait the program is setting up the drawing of the");
  outtextxy(20, 65, "keyboard.");
}
