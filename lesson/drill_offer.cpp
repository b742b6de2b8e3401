#include "lesson/drill_offer.h"

#include <cstdio>

#include "course/line_maker.h"
#include "pc/graphics/bgi.h"
#include "shared/keyboard_reader.h"
#include "shared/screen_frame.h"

namespace {

constexpr int TEXT_COLOUR = YELLOW;
constexpr int BACKGROUND = BLUE;  // the frame's
constexpr int16_t LINE_X = 20;
constexpr int16_t LINE_RIGHT = 619;
constexpr int16_t NOTICE_Y = 325;
constexpr int16_t PROMPT_Y = 335;
constexpr int16_t LINE_HEIGHT = 8;

void erase_line(int16_t y) {
  setfillstyle(SOLID_FILL, BACKGROUND);
  bar(LINE_X, y, LINE_RIGHT, y + LINE_HEIGHT - 1);
}

void write_line(int16_t y, const char* text) {
  erase_line(y);
  setcolor(TEXT_COLOUR);
  outtextxy(LINE_X, y, text);
}

}  // namespace

Drill offer_drill(const char* enter_words, const std::vector<progress::Attempt>& history,
                  const std::function<void(uint16_t)>& other_key) {
  char prompt[96] = {0};
  std::snprintf(prompt, sizeof prompt, "Press D for a drill of your weak keys, %s.", enter_words);
  set_default_text_style();
  write_line(PROMPT_Y, prompt);
  Drill drill;
  for (;;) {
    const uint16_t key = read_key();
    if (key == KEY_ENTER) break;
    if (key != 'D') {
      if (other_key) {
        wait_key_release();
        other_key(key);
      }
      continue;
    }
    drill = make_drill(history, course::line_seed());
    if (!drill.keys.empty()) break;
    write_line(NOTICE_Y, "No weak keys yet: practise a lesson first.");
    // A D held down is read again at once: one notice for it.
    wait_key_release();
  }
  write_line(PROMPT_Y, "Release the key.");
  wait_key_release();
  erase_line(PROMPT_Y);
  return drill;
}
