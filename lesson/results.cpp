#include "lesson/results.h"

#include "keyboard/on_screen_keyboard.h"
#include "lesson/key_colours.h"
#include "lesson/practice.h"
#include "pc/graphics/bgi.h"
#include "shared/key_cap.h"
#include "shared/screen_frame.h"

namespace {

constexpr int TEXT_COLOUR = YELLOW;

constexpr int16_t FIGURES_X = 20;
constexpr int16_t FIGURES_Y = 262;
constexpr int16_t LEGEND_Y = 298;
constexpr int16_t NOTE_Y = 314;
constexpr int NOTE_COLOUR = LIGHTRED;
const char SWATCH[] = "\xDB";            // a full block in the key's colour
constexpr int16_t SWATCH_MARK_SIZE = 4;  // the missed mark on the legend's block

// Lights every key the figures mark, a missed one with the missed mark;
// true when there was one.
bool light_weak_keys(const Figures& figures) {
  const KeyColours& colours = key_colours();
  bool any = false;
  for (int code = 1; code < 256; ++code) {
    const int colour = figures.missed[code] ? colours.missed : figures.slow[code] ? colours.slow : -1;
    if (colour < 0) continue;
    highlight_key(KEYBOARD_X0, KEYBOARD_Y0, static_cast<uint8_t>(code), colour, 0);
    if (figures.missed[code]) mark_key(KEYBOARD_X0, KEYBOARD_Y0, static_cast<uint8_t>(code));
    any = true;
  }
  return any;
}

// A coloured block, with the missed mark when marked, and its meaning;
// returns where the next one goes.
int16_t write_legend_entry(int16_t x, int colour, bool marked, const char* meaning) {
  setcolor(colour);
  outtextxy(x, LEGEND_Y, SWATCH);
  if (marked) draw_missed_mark(static_cast<int16_t>(x + textwidth(SWATCH) - 1), LEGEND_Y, SWATCH_MARK_SIZE);
  x = static_cast<int16_t>(x + 2 * textwidth(SWATCH));
  setcolor(TEXT_COLOUR);
  outtextxy(x, LEGEND_Y, meaning);
  return static_cast<int16_t>(x + textwidth(meaning) + 3 * textwidth(SWATCH));
}

}  // namespace

void show_results(const Attempt& attempt, const char* note) {
  Figures figures;
  work_out_figures(attempt, figures);
  show_resting_keyboard();
  const bool any_lit = light_weak_keys(figures);
  setcolor(TEXT_COLOUR);
  int16_t x = FIGURES_X;
  int16_t y = FIGURES_Y;
  print_at(x, y, "Keys done: %d of %d%s   Right at the first try: %d   Accuracy: %d%%", figures.keys_done,
           figures.keys_in_lesson, attempt.stopped ? " (stopped)" : "", figures.right_first_time,
           figures.accuracy_percent);
  print_at(x, y, "Wrong presses: %d   Time: %u.%u seconds", figures.wrong_presses, figures.time_ms / 1000,
           figures.time_ms % 1000 / 100);
  print_at(x, y, "Speed: %d keys a minute, %d words a minute", figures.keys_per_minute, figures.words_per_minute);
  if (any_lit) {
    x = write_legend_entry(FIGURES_X, key_colours().missed, true, "missed at least once");
    write_legend_entry(x, key_colours().slow, false, "slow: over 1.5 times your usual time");
  } else {
    outtextxy(FIGURES_X, LEGEND_Y, "No key missed, none slow. Well done!");
  }
  if (note[0] != '\0') {
    setcolor(NOTE_COLOUR);
    outtextxy(FIGURES_X, NOTE_Y, note);
  }
}
