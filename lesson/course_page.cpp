#include "lesson/course_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "course/letter_order.h"
#include "lesson/key_colours.h"
#include "lesson/key_watch.h"
#include "lesson/keyboard_label.h"
#include "pc/graphics/bgi.h"
#include "shared/key_codes.h"
#include "shared/keyboard_reader.h"
#include "shared/screen_frame.h"

namespace {

constexpr int TEXT_COLOUR = YELLOW;
constexpr int TARGET_LINE = LIGHTRED;
constexpr int HEADING_COLOUR = WHITE;

constexpr int16_t TEXT_X = 20;
constexpr int16_t HEADING_Y = 30;
constexpr int16_t FIRST_BAR_Y = 44;
constexpr int16_t BAR_STEP = 9;
constexpr int16_t BAR_HEIGHT = 6;
constexpr int16_t BAR_X = 40;
// The target line stands this far from the bars' start; a bar ends at most
// BAR_MOST_PX from it.
constexpr int16_t TARGET_PX = 240;
constexpr int16_t BAR_MOST_PX = 390;
constexpr int16_t FIGURES_X = 448;
constexpr int16_t NEEDS_Y = FIRST_BAR_Y + BAR_STEP * course::COURSE_LETTERS + 8;
constexpr int16_t ROW_HEIGHT = 10;

void write(int16_t x, int16_t y, int colour, const char* text) {
  setcolor(colour);
  outtextxy(x, y, text);
}

void draw_bars(const course::CourseState& state, int target_kpm) {
  write(TEXT_X, HEADING_Y, HEADING_COLOUR, "Your letters: speed against the target line");
  write(FIGURES_X, HEADING_Y, HEADING_COLOUR, "a minute  right");
  for (size_t i = 0; i < state.letters.size(); ++i) {
    const course::LetterStanding& letter = state.letters[i];
    const int16_t y = static_cast<int16_t>(FIRST_BAR_Y + BAR_STEP * static_cast<int>(i));
    const int colour = letter.at_target ? key_colours().letter_at_target : key_colours().letter_below_target;
    const char name[2] = {letter.letter, '\0'};
    write(TEXT_X, static_cast<int16_t>(y - 1), colour, name);
    const double share = letter.keys_per_minute / target_kpm;
    const auto width = static_cast<int16_t>(std::min<long>(BAR_MOST_PX, std::lround(share * TARGET_PX)));
    if (width > 0) {
      setfillstyle(SOLID_FILL, colour);
      bar(BAR_X, y, static_cast<int16_t>(BAR_X + width - 1), static_cast<int16_t>(y + BAR_HEIGHT - 1));
    }
    char figures[32] = {0};
    std::snprintf(figures, sizeof figures, "%8ld  %4d%%", std::lround(letter.keys_per_minute), letter.accuracy_percent);
    write(FIGURES_X, static_cast<int16_t>(y - 1), colour, figures);
  }
  const auto last_y = static_cast<int16_t>(FIRST_BAR_Y + BAR_STEP * static_cast<int>(state.letters.size()));
  setcolor(TARGET_LINE);
  line(BAR_X + TARGET_PX, FIRST_BAR_Y - 3, BAR_X + TARGET_PX, last_y);
}

// What the next letter needs, or that every letter is open.
void write_needs(const course::CourseState& state, int target_kpm) {
  int16_t y = NEEDS_Y;
  if (state.next == 0) {
    write(TEXT_X, y, TEXT_COLOUR, "Every letter is open.");
    return;
  }
  char needs[96] = {0};
  std::snprintf(needs, sizeof needs, "%c opens when every letter reaches %d keys a minute at %d %% right:", state.next,
                target_kpm, course::TARGET_ACCURACY_PERCENT);
  write(TEXT_X, y, TEXT_COLOUR, needs);
  std::string below = "still below: ";
  for (size_t i = 0; i < state.below.size(); ++i) below += std::string(i > 0 ? ", " : "") + state.below[i];
  y = static_cast<int16_t>(y + ROW_HEIGHT);
  write(TEXT_X, y, TEXT_COLOUR, below.c_str());
}

void draw_page(const course::CourseState& state, int target_kpm) {
  draw_frame();
  write_keyboard_label();
  set_default_text_style();
  draw_bars(state, target_kpm);
  write_needs(state, target_kpm);
  char target[96] = {0};
  std::snprintf(target, sizeof target, "Target: %d keys a minute. T raises it by %d, Shift+T lowers it.", target_kpm,
                course::TARGET_STEP_KPM);
  write(TEXT_X, static_cast<int16_t>(NEEDS_Y + 3 * ROW_HEIGHT), TEXT_COLOUR, target);
  write(TEXT_X, static_cast<int16_t>(NEEDS_Y + 5 * ROW_HEIGHT), TEXT_COLOUR,
        "Space or Enter: back to practice.  Esc: the menu.");
}

bool shift_held() { return modifier_held(KEY_LEFT_SHIFT) || modifier_held(KEY_RIGHT_SHIFT); }

}  // namespace

PageExit show_course_page(CourseRecord& record, const char* order, course::CourseState& state, std::string& notices) {
  for (;;) {
    draw_page(state, record.target_kpm);
    uint16_t key = 0;
    while (key != ' ' && key != KEY_ENTER && key != KEY_ESC && key != 'T') key = read_key_press();
    if (key != 'T') {
      wait_key_release();
      return key == KEY_ESC ? PageExit::menu : PageExit::practise;
    }
    const int step = shift_held() ? -course::TARGET_STEP_KPM : course::TARGET_STEP_KPM;
    const int target = std::clamp(record.target_kpm + step, course::MIN_TARGET_KPM, course::MAX_TARGET_KPM);
    if (target == record.target_kpm) continue;
    remember_target(record, target);
    state = work_out_state(record, order, notices);
  }
}
