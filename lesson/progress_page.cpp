#include "lesson/progress_page.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "keyboard/on_screen_keyboard.h"
#include "pc/graphics/bgi.h"
#include "progress/figures.h"
#include "shared/screen_frame.h"

namespace {

// The plot: keys a minute as bars (this attempt's white, the others light
// cyan), accuracy as a yellow line, the newest on the right.
constexpr int PLOT_LEFT = 64, PLOT_RIGHT = 576, PLOT_TOP = 52, PLOT_BOTTOM = 162;
constexpr int SLOT_WIDTH = (PLOT_RIGHT - PLOT_LEFT) / PLOTTED_ATTEMPTS;
constexpr int BAR_WIDTH = 16;
constexpr int KEYS_SCALE_STEP = 50;  // the keys-a-minute scale ends on a multiple of it
constexpr int WORDS_Y = 180;

// The keyboard at half its size, below the plot, and its legend beside it.
constexpr int SMALL_KEYBOARD_X = 20, SMALL_KEYBOARD_Y = 207;
constexpr int LEGEND_X = 340, LEGEND_Y = 212;

struct Point {
  int x, y;
};

Point small(int x, int y) { return {SMALL_KEYBOARD_X + (x - PANEL_LEFT) / 2, SMALL_KEYBOARD_Y + (y - PANEL_TOP) / 2}; }

void text_at(int x, int y, int colour, const char* text) {
  setcolor(colour);
  outtextxy(x, y, text);
}

void text_right_to(int right, int y, int colour, const char* text) {
  text_at(right - textwidth(text), y, colour, text);
}

int keys_a_minute(const progress::Attempt& a) { return keys_per_minute(a.keys_done, static_cast<uint64_t>(a.time_ms)); }
int accuracy(const progress::Attempt& a) { return progress::attempt_accuracy_percent(a); }

// The scale goes by the finished attempts (all of them when none was
// finished): a stopped one's few keys may give any speed.
int most_keys_a_minute(const std::vector<progress::Attempt>& attempts) {
  int most = 0;
  bool any_finished = false;
  for (const progress::Attempt& a : attempts) any_finished = any_finished || a.finished;
  for (const progress::Attempt& a : attempts) {
    if (a.finished || !any_finished) most = std::max(most, keys_a_minute(a));
  }
  return most;
}

void draw_scales(int top_keys) {
  char label[16] = {0};
  for (int step = 0; step <= 2; ++step) {
    const int y = PLOT_BOTTOM - step * (PLOT_BOTTOM - PLOT_TOP) / 2;
    setcolor(LIGHTBLUE);
    line(PLOT_LEFT, y, PLOT_RIGHT, y);
    std::snprintf(label, sizeof label, "%d", top_keys * step / 2);
    text_right_to(PLOT_LEFT - 6, y - 3, LIGHTCYAN, label);
    std::snprintf(label, sizeof label, "%d%%", 50 * step);
    text_at(PLOT_RIGHT + 6, y - 3, YELLOW, label);
  }
  text_at(20, PLOT_TOP - 14, LIGHTCYAN, "keys a minute");
  text_right_to(620, PLOT_TOP - 14, YELLOW, "accuracy");
}

// An attempt's bar; a stopped attempt's hollow, up to the plot's top at
// most.
void draw_bar(int centre, int keys, int top_keys, int colour, bool finished) {
  const int bar_top = std::max(PLOT_TOP, PLOT_BOTTOM - keys * (PLOT_BOTTOM - PLOT_TOP) / top_keys);
  if (bar_top >= PLOT_BOTTOM) return;
  const int left = centre - BAR_WIDTH / 2, right = centre + BAR_WIDTH / 2 - 1;
  if (finished) {
    setfillstyle(SOLID_FILL, colour);
    bar(left, bar_top, right, PLOT_BOTTOM - 1);
  } else {
    setcolor(colour);
    rectangle(left, bar_top, right, PLOT_BOTTOM - 1);
  }
}

// The yellow line joins the finished attempts' accuracy; a stopped
// attempt's is a hollow square beside it.
void draw_plot(const std::vector<progress::Attempt>& attempts) {
  const int most_keys = most_keys_a_minute(attempts);
  const int top_keys = std::max(KEYS_SCALE_STEP, (most_keys + KEYS_SCALE_STEP - 1) / KEYS_SCALE_STEP * KEYS_SCALE_STEP);
  draw_scales(top_keys);
  const int height = PLOT_BOTTOM - PLOT_TOP;
  const int first_slot = PLOTTED_ATTEMPTS - static_cast<int>(attempts.size());
  Point previous{-1, -1};
  int centre = 0;
  bool any_stopped = false;
  for (size_t i = 0; i < attempts.size(); ++i) {
    const progress::Attempt& a = attempts[i];
    centre = PLOT_LEFT + (first_slot + static_cast<int>(i)) * SLOT_WIDTH + SLOT_WIDTH / 2;
    const bool newest = i + 1 == attempts.size();
    draw_bar(centre, keys_a_minute(a), top_keys, newest ? WHITE : LIGHTCYAN, a.finished);
    const Point point{centre, PLOT_BOTTOM - accuracy(a) * height / 100};
    setcolor(YELLOW);
    if (!a.finished) {
      any_stopped = true;
      rectangle(point.x - 2, point.y - 2, point.x + 2, point.y + 2);
      continue;
    }
    if (previous.x >= 0) line(previous.x, previous.y, point.x, point.y);
    setfillstyle(SOLID_FILL, YELLOW);
    bar(point.x - 2, point.y - 2, point.x + 2, point.y + 2);
    previous = point;
  }
  text_at(centre - textwidth("now") / 2, PLOT_BOTTOM + 4, WHITE, "now");
  if (any_stopped) text_at(PLOT_LEFT, PLOT_BOTTOM + 4, LIGHTCYAN, "hollow: stopped with Esc");
}

// This attempt's figures, then those of the last finished attempt before
// it and of the fastest finished one: a stopped attempt is neither.
void write_words(const std::vector<progress::Attempt>& attempts, const char* first) {
  const progress::Attempt& now = attempts.back();
  int16_t x = 20;
  int16_t y = WORDS_Y;
  setcolor(YELLOW);
  print_at(x, y, "%s: %d keys a minute, %d%% right at the first try.", now.finished ? "This time" : "Stopped this time",
           keys_a_minute(now), accuracy(now));
  if (attempts.size() == 1) {
    print_at(x, y, "%s: the next ones show beside it.", first);
    return;
  }
  const progress::Attempt* before = nullptr;
  const progress::Attempt* best = nullptr;
  for (size_t i = 0; i < attempts.size(); ++i) {
    const progress::Attempt& a = attempts[i];
    if (!a.finished) continue;
    if (i + 1 < attempts.size()) before = &a;
    if (best == nullptr || keys_a_minute(a) > keys_a_minute(*best)) best = &a;
  }
  char before_words[64] = "Before: none finished.";
  if (before != nullptr) {
    std::snprintf(before_words, sizeof before_words, "Before: %d keys a minute, %d%%.", keys_a_minute(*before),
                  accuracy(*before));
  }
  if (best == nullptr) {
    print_at(x, y, "%s", before_words);
    return;
  }
  print_at(x, y, "%s   Best here: %d keys a minute, %d%%.", before_words, keys_a_minute(*best), accuracy(*best));
}

// The colour of a key by the learner's accuracy at it; its resting colour
// when it was not practised.
int accuracy_colour(uint8_t code, const std::vector<progress::KeyRecord>& records) {
  for (const progress::KeyRecord& r : records) {
    if (r.code != code || r.done == 0) continue;
    if (r.right_first * 100 >= 95 * r.done) return GREEN;
    return r.right_first * 100 >= 80 * r.done ? YELLOW : RED;
  }
  return key_idle_colour(code);
}

void draw_small_keyboard(const std::vector<progress::KeyRecord>& records) {
  const Point panel_top_left = small(PANEL_LEFT, PANEL_TOP);
  const Point panel_bottom_right = small(PANEL_RIGHT, PANEL_BOTTOM);
  setfillstyle(SOLID_FILL, LIGHTGRAY);
  bar(panel_top_left.x, panel_top_left.y, panel_bottom_right.x, panel_bottom_right.y);
  for (int code = 1; code < 256; ++code) {
    CapPlace caps[MAX_CODE_CAPS];
    const int count = key_caps(static_cast<uint8_t>(code), caps);
    const int colour = accuracy_colour(static_cast<uint8_t>(code), records);
    for (int c = 0; c < count; ++c) {
      const Point a = small(caps[c].x, caps[c].y);
      const Point b = small(caps[c].x + caps[c].width, caps[c].y + caps[c].height);
      setfillstyle(SOLID_FILL, colour);
      bar(a.x, a.y, b.x, b.y);
      setcolor(BLACK);
      rectangle(a.x, a.y, b.x, b.y);
      // A character key keeps its character.
      if (code > ' ' && code < 127) {
        const char label[2] = {static_cast<char>(code), '\0'};
        outtextxy(a.x + (b.x - a.x - 7) / 2, a.y + (b.y - a.y - 7) / 2, label);
      }
    }
  }
}

void write_legend() {
  char heading[48] = {0};
  std::snprintf(heading, sizeof heading, "your last %d attempts:", KEY_ACCURACY_ATTEMPTS);
  text_at(LEGEND_X, LEGEND_Y, YELLOW, "Right at the first try, each key,");
  text_at(LEGEND_X, LEGEND_Y + 10, YELLOW, heading);
  const struct {
    int colour;
    const char* meaning;
  } entries[] = {{GREEN, "95% or more"}, {YELLOW, "80% to 94%"}, {RED, "below 80%"}, {WHITE, "not practised yet"}};
  int y = LEGEND_Y + 28;
  for (const auto& e : entries) {
    setfillstyle(SOLID_FILL, e.colour);
    bar(LEGEND_X, y - 1, LEGEND_X + 14, y + 8);
    setcolor(BLACK);
    rectangle(LEGEND_X, y - 1, LEGEND_X + 14, y + 8);
    text_at(LEGEND_X + 22, y, YELLOW, e.meaning);
    y += 14;
  }
}

}  // namespace

void show_progress_page(progress::Store& store, const PracticeName& name) {
  const bool drill = name.kind == progress::LessonKind::drill;
  const std::vector<progress::Attempt> attempts = drill
                                                      ? store.kind_attempts(name.kind, PLOTTED_ATTEMPTS)
                                                      : store.lesson_attempts(name.kind, name.lesson, PLOTTED_ATTEMPTS);
  const std::vector<progress::KeyRecord> records = store.key_records(KEY_ACCURACY_ATTEMPTS);
  draw_frame();
  set_default_text_style();
  if (!attempts.empty()) {
    draw_plot(attempts);
    write_words(attempts, drill ? "Your first drill" : "Your first attempt at this lesson");
  }
  draw_small_keyboard(records);
  write_legend();
}
