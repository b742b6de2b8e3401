#include "menu/page_text.h"

#include "pc/graphics/bgi.h"
#include "shared/name_tables.h"
#include "shared/prompt.h"
#include "shared/screen_frame.h"

namespace {

const char* const advice_lines[] = {
    "Take the time to learn touch typing.  It will benefit you",
    "by improving your typing speeds and accuracy.  Start slowly",
    "and concentrate on accuracy, your speed will soon improve.",
};

constexpr int ADVICE_LINE_STEP = 20;

}  // namespace

void draw_advice_lines(int16_t x, int16_t y) {
  for (int i = 0; i < 3; ++i) outtextxy(x, y + ADVICE_LINE_STEP * i, advice_lines[i]);
}

void draw_page_lines(const Page& page, int16_t sound_setting) {
  for (int i = 0; i < page.count; ++i) {
    const PageLine& l = page.lines[i];
    // A text cursor of its own for each print_at line: its move to the next
    // line is not used.
    int16_t x = l.x;
    int16_t y = l.y;
    switch (l.kind) {
      case LineKind::plain: outtextxy(x, y, l.text); break;
      case LineKind::colour_word: print_at(x, y, l.text, colour_names[l.colour]); break;
      case LineKind::fixed_word: print_at(x, y, l.text, l.word); break;
      case LineKind::sound_word: outtextxy(x, y, sound_setting != 0 ? "on." : "off"); break;
      case LineKind::advice_lines: draw_advice_lines(x, y); break;
    }
  }
}

void show_pages(const Page* pages, int count, int16_t sound_setting) {
  for (int i = 0; i < count; ++i) {
    draw_frame();
    draw_page_lines(pages[i], sound_setting);
    press_enter_prompt();
  }
}
