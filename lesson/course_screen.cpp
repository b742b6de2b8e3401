#include "lesson/course_screen.h"

#include <cmath>
#include <cstdio>

#include "lesson/key_colours.h"
#include "lesson/practice.h"
#include "pc/graphics/bgi.h"
#include "shared/prompt.h"
#include "shared/screen_frame.h"

namespace {

constexpr int BACKGROUND = BLUE;  // the frame's
constexpr int TEXT_COLOUR = YELLOW;
constexpr int NEXT_LETTER = LIGHTGRAY;
constexpr int NOTICE_COLOUR = WHITE;

constexpr int16_t LINE_X = 20;
constexpr int16_t LINE_RIGHT = 629;
constexpr int16_t HEADING_Y = 262;  // the practice's heading line
// Where the heading's place ends: the position ("Key 63 of 63") stands
// right of it.
constexpr int16_t HEADING_RIGHT = 400;
constexpr int16_t LETTERS_Y = 272;  // between the heading and the line
constexpr int16_t LETTER_STEP = 16;
constexpr int16_t FIGURES_Y = 310;  // where the practice's Esc hint was
constexpr int16_t ROW_HEIGHT = 10;
constexpr int16_t GLYPH_SIZE = 8;

void erase_row(int16_t y) {
  setfillstyle(SOLID_FILL, BACKGROUND);
  bar(LINE_X, y, LINE_RIGHT, y + GLYPH_SIZE - 1);
}

// Each line of text (lines end with '\n') from y on; returns the row after.
int16_t write_lines(int16_t y, const std::string& text, int colour) {
  setcolor(colour);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    erase_row(y);
    outtextxy(LINE_X, y, text.substr(start, end - start).c_str());
    y = static_cast<int16_t>(y + ROW_HEIGHT);
    start = end + 1;
  }
  return y;
}

void write_letter(int i, char letter, int colour) {
  setcolor(colour);
  const char text[2] = {letter, '\0'};
  outtextxy(static_cast<int16_t>(LINE_X + LETTER_STEP * i), LETTERS_Y, text);
}

std::string heading_of(const course::CourseState& state) {
  char heading[64] = {0};
  std::snprintf(heading, sizeof heading, "Course: %d letters open. Focus: %c", static_cast<int>(state.open.size()),
                state.focus);
  return heading;
}

// The open letters in the at-target or the below-target colour, and the next
// one in grey.
void write_letters(const course::CourseState& state) {
  erase_row(LETTERS_Y);
  for (size_t i = 0; i < state.letters.size(); ++i) {
    write_letter(static_cast<int>(i), state.letters[i].letter,
                 state.letters[i].at_target ? key_colours().letter_at_target : key_colours().letter_below_target);
  }
  if (state.next != 0) write_letter(static_cast<int>(state.letters.size()), state.next, NEXT_LETTER);
}

}  // namespace

void show_course_practice(const course::CourseState& state, const Attempt& attempt, const std::string& notices) {
  show_practice(heading_of(state).c_str(), attempt);
  write_letters(state);
  write_lines(static_cast<int16_t>(FIGURES_Y + ROW_HEIGHT), notices, NOTICE_COLOUR);
}

void show_line_figures(const Attempt& attempt, const course::CourseState& state, char focus, int target_kpm,
                       const std::string& notices) {
  Figures figures;
  work_out_figures(attempt, figures);
  int focus_kpm = 0;
  for (const course::LetterStanding& letter : state.letters) {
    if (letter.letter == focus) focus_kpm = static_cast<int>(std::lround(letter.keys_per_minute));
  }
  char line[96] = {0};
  std::snprintf(line, sizeof line, "Line: %d keys a minute, %d%% right first time. %c: %d of %d keys a minute.",
                figures.keys_per_minute, figures.accuracy_percent, focus, focus_kpm, target_kpm);
  // The line's last key, let go, back at rest; the heading and the
  // letters as the line leaves them: a letter it brought to the target
  // in the at-target colour, a letter it opened there.
  if (attempt.length > 0) show_release(attempt, attempt.keys[attempt.length - 1].code);
  setfillstyle(SOLID_FILL, BACKGROUND);
  bar(LINE_X, HEADING_Y, HEADING_RIGHT, HEADING_Y + GLYPH_SIZE - 1);
  setcolor(TEXT_COLOUR);
  outtextxy(LINE_X, HEADING_Y, heading_of(state).c_str());
  write_letters(state);
  int16_t y = write_lines(FIGURES_Y, line, TEXT_COLOUR);
  y = write_lines(y, notices, NOTICE_COLOUR);
  write_lines(y, "Space or Enter: the next line.  C: the course page.  Esc: the menu.", TEXT_COLOUR);
}

void show_word_list_failure(const std::string& why) {
  draw_frame();
  set_default_text_style();
  setcolor(TEXT_COLOUR);
  outtextxy(LINE_X, 50, ("The course's word list cannot be read: " + why).c_str());
  press_enter_prompt();
}
