#include "lesson/progress_page.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "keyboard/on_screen_keyboard.h"
#include "lesson/course_record.h"
#include "lesson/daily_goal.h"
#include "lesson/day_labels.h"
#include "lesson/key_colours.h"
#include "lesson/keyboard_label.h"
#include "pc/graphics/bgi.h"
#include "pc/services/keyboard.h"
#include "progress/calendar.h"
#include "progress/figures.h"
#include "progress/key_names.h"
#include "shared/key_cap.h"
#include "shared/key_codes.h"
#include "shared/screen_frame.h"

namespace {

// The plot: keys a minute as bars (this attempt's white, the others light
// cyan), accuracy as a yellow line, the newest on the right.
constexpr int PLOT_LEFT = 64, PLOT_RIGHT = 576, PLOT_TOP = 52, PLOT_BOTTOM = 162;
constexpr int SLOT_WIDTH = (PLOT_RIGHT - PLOT_LEFT) / PLOTTED_ATTEMPTS;
constexpr int BAR_WIDTH = 16;
constexpr int KEYS_SCALE_STEP = 50;  // the keys-a-minute scale ends on a multiple of it
constexpr int WORDS_Y = 180;

constexpr int DAYS_Y = PLOT_BOTTOM + 4;
constexpr int DAY_GAP = 8;  // the least room between two days' labels

// The keyboard at half its size, below the plot, and its legend beside it;
// below the legend the keys most often pressed for others, then the goal.
constexpr int SMALL_KEYBOARD_X = 20, SMALL_KEYBOARD_Y = 207;
constexpr int LEGEND_X = 340, LEGEND_Y = 212, LEGEND_STEP = 11;
constexpr int CONFUSIONS_Y = 281, GOAL_Y = 313, SIDE_RIGHT = 620, SIDE_BOTTOM = 321;
constexpr int LINE_STEP = 10;
constexpr int SMALL_MARK_SIZE = 4;  // the missed mark on a small key
constexpr int MS_A_MINUTE = 60000;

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
  text_at(centre - textwidth("now") / 2, DAYS_Y, WHITE, "now");
  if (any_stopped) {
    const char* const note = "hollow: stopped with Esc";
    text_at((PLOT_LEFT + PLOT_RIGHT - textwidth(note)) / 2, PLOT_TOP - 14, LIGHTCYAN, note);
  }
}

// Under the bars, the day where it changes; a label that would run into
// the one before it or into "now" (the newest attempt's) is left out.
void write_days(const std::vector<progress::Attempt>& attempts) {
  std::vector<int64_t> when_utc_s;
  for (const progress::Attempt& a : attempts) when_utc_s.push_back(a.when_utc_s);
  const int first_slot = PLOTTED_ATTEMPTS - static_cast<int>(attempts.size());
  const auto centre = [first_slot](int index) {
    return PLOT_LEFT + (first_slot + index) * SLOT_WIDTH + SLOT_WIDTH / 2;
  };
  const int now_left = centre(static_cast<int>(attempts.size()) - 1) - textwidth("now") / 2;
  int free_from = 20;
  for (const DayLabel& label : day_labels(when_utc_s, static_cast<int64_t>(std::time(nullptr)))) {
    if (label.index + 1 >= static_cast<int>(attempts.size())) break;
    const int width = textwidth(label.text.c_str());
    const int left = centre(label.index) - width / 2;
    if (left + width + DAY_GAP > now_left) break;
    if (left < free_from) continue;
    text_at(left, DAYS_Y, LIGHTCYAN, label.text.c_str());
    free_from = left + width + DAY_GAP;
  }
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

// A key's keys a minute over its record; a key timed at nothing (a
// lesson's first) as fast as any.
int key_kpm(const progress::KeyRecord& r) {
  if (r.time_ms <= 0) return MS_A_MINUTE;
  return static_cast<int>(std::min<int64_t>(MS_A_MINUTE, int64_t{MS_A_MINUTE} * r.done / r.time_ms));
}

// The middle of the practised keys' keys a minute (the faster of the two
// middle ones), 0 when none was practised.
int median_kpm(const std::vector<progress::KeyRecord>& records) {
  std::vector<int> kpms;
  for (const progress::KeyRecord& r : records) {
    if (r.done > 0) kpms.push_back(key_kpm(r));
  }
  if (kpms.empty()) return 0;
  std::sort(kpms.begin(), kpms.end());
  return kpms[kpms.size() / 2];
}

// Speed is judged against a reference in keys a minute: good at it or
// faster, middle down to two thirds of it (a key time up to one and a half
// times the reference's), poor slower.
int two_thirds_up(int kpm) { return (2 * kpm + 2) / 3; }

// How a key of the small keyboard looks: its colour, and the missed mark
// on a poor one.
struct KeyLook {
  int colour;
  bool marked;
};

// How a key looks by the learner's accuracy or speed at it (against
// reference_kpm); its resting colour when it was not practised.
KeyLook key_look(uint8_t code, const std::vector<progress::KeyRecord>& records, bool speed, int reference_kpm) {
  const KeyColours& colours = key_colours();
  for (const progress::KeyRecord& r : records) {
    if (r.code != code || r.done == 0) continue;
    const bool good = speed ? key_kpm(r) >= reference_kpm : r.right_first * 100 >= 95 * r.done;
    const bool middle = speed ? key_kpm(r) >= two_thirds_up(reference_kpm) : r.right_first * 100 >= 80 * r.done;
    if (good) return {colours.rated_good, false};
    return middle ? KeyLook{colours.rated_middle, false} : KeyLook{colours.rated_poor, true};
  }
  return {key_idle_colour(code), false};
}

// The missed mark in the top right-hand corner of a small key or a legend's
// block whose outline ends at (right, top), a pixel clear of the outline.
void mark_small(int right, int top) {
  draw_missed_mark(static_cast<int16_t>(right - 2), static_cast<int16_t>(top + 2), SMALL_MARK_SIZE);
}

void draw_small_keyboard(const std::vector<progress::KeyRecord>& records, bool speed, int reference_kpm) {
  const Point panel_top_left = small(PANEL_LEFT, PANEL_TOP);
  const Point panel_bottom_right = small(PANEL_RIGHT, PANEL_BOTTOM);
  setfillstyle(SOLID_FILL, LIGHTGRAY);
  bar(panel_top_left.x, panel_top_left.y, panel_bottom_right.x, panel_bottom_right.y);
  for (int code = 1; code < 256; ++code) {
    CapPlace caps[MAX_CODE_CAPS];
    const int count = key_caps(static_cast<uint8_t>(code), caps);
    const KeyLook look = key_look(static_cast<uint8_t>(code), records, speed, reference_kpm);
    for (int c = 0; c < count; ++c) {
      const Point a = small(caps[c].x, caps[c].y);
      const Point b = small(caps[c].x + caps[c].width, caps[c].y + caps[c].height);
      setfillstyle(SOLID_FILL, look.colour);
      bar(a.x, a.y, b.x, b.y);
      setcolor(BLACK);
      rectangle(a.x, a.y, b.x, b.y);
      if (look.marked && c == 0) mark_small(b.x, a.y);
      // A character key keeps its character.
      if (code > ' ' && code < 127) {
        const char label[2] = {static_cast<char>(code), '\0'};
        outtextxy(a.x + (b.x - a.x - 7) / 2, a.y + (b.y - a.y - 7) / 2, label);
      }
    }
  }
}

struct LegendEntry {
  int colour;
  std::string meaning;
  bool marked = false;  // with the missed mark
};

void write_legend(const char* first, const char* second, const std::vector<LegendEntry>& entries) {
  text_at(LEGEND_X, LEGEND_Y, YELLOW, first);
  text_at(LEGEND_X, LEGEND_Y + LINE_STEP, YELLOW, second);
  int y = LEGEND_Y + 22;
  for (const LegendEntry& e : entries) {
    setfillstyle(SOLID_FILL, e.colour);
    bar(LEGEND_X, y - 1, LEGEND_X + 14, y + 8);
    setcolor(BLACK);
    rectangle(LEGEND_X, y - 1, LEGEND_X + 14, y + 8);
    if (e.marked) mark_small(LEGEND_X + 14, y - 1);
    text_at(LEGEND_X + 22, y, YELLOW, e.meaning.c_str());
    y += LEGEND_STEP;
  }
}

void write_accuracy_legend() {
  char second[48] = {0};
  std::snprintf(second, sizeof second, "your last %d attempts (S: speed):", KEY_ACCURACY_ATTEMPTS);
  write_legend("Right at the first try, each key,", second,
               {{key_colours().rated_good, "95% or more"},
                {key_colours().rated_middle, "80% to 94%"},
                {key_colours().rated_poor, "below 80%", true},
                {WHITE, "not practised yet"}});
}

// The speed legend in keys a minute, the reference named: the course's
// target once it has one, else the learner's median key.
void write_speed_legend(int reference_kpm, bool target) {
  char second[48] = {0};
  std::snprintf(second, sizeof second, "last %d attempts (S: accuracy):", KEY_ACCURACY_ATTEMPTS);
  const int lower = two_thirds_up(reference_kpm);
  const std::string reference = std::to_string(reference_kpm);
  write_legend("Keys a minute at each key, your", second,
               {{key_colours().rated_good, reference + " or more (" + (target ? "course target)" : "your median)")},
                {key_colours().rated_middle,
                 std::to_string(lower) + " to " + std::to_string(std::max(lower, reference_kpm - 1))},
                {key_colours().rated_poor, "below " + std::to_string(lower), true},
                {WHITE, "not practised yet"}});
}

// The keys most often pressed for others, "pressed R for T: 14 times".
void write_confusions(const std::vector<progress::Confusion>& confusions) {
  int y = CONFUSIONS_Y;
  for (const progress::Confusion& c : confusions) {
    const std::string line = "pressed " + key_name(c.pressed) + " for " + key_name(c.expected) + ": " +
                             std::to_string(c.times) + (c.times == 1 ? " time" : " times");
    text_at(LEGEND_X, y, YELLOW, line.c_str());
    y += LINE_STEP;
  }
}

void write_goal(int minutes) {
  char line[48] = {0};
  std::snprintf(line, sizeof line, "Daily goal: %d minutes (G changes)", minutes);
  text_at(LEGEND_X, GOAL_Y, LIGHTCYAN, line);
}

int read_daily_goal(progress::Store& store) {
  std::string text;
  return store.read_setting(progress::DAILY_GOAL_SETTING, text) ? progress::daily_goal_minutes(text)
                                                                : progress::DEFAULT_DAILY_GOAL_MINUTES;
}

}  // namespace

ProgressPage::ProgressPage(progress::Store& store, const PracticeName& name)
    : store_(store), name_(name), attempts_(name.kind == progress::LessonKind::drill
                                                ? store.kind_attempts(name.kind, PLOTTED_ATTEMPTS)
                                                : store.lesson_attempts(name.kind, name.lesson, PLOTTED_ATTEMPTS)),
      records_(store.key_records(KEY_ACCURACY_ATTEMPTS)), confusions_(store.confusions(PAGE_CONFUSIONS)),
      target_kpm_(setting_number(
          store, std::string(progress::SETTING_COURSE_TARGET) + pc::keyboard_layout_name(pc::keyboard_layout()), 0)),
      goal_minutes_(read_daily_goal(store)) {}

void ProgressPage::show() {
  draw_frame();
  write_keyboard_label();
  set_default_text_style();
  if (!attempts_.empty()) {
    draw_plot(attempts_);
    write_days(attempts_);
    write_words(attempts_,
                name_.kind == progress::LessonKind::drill ? "Your first drill" : "Your first attempt at this lesson");
  }
  draw_keys_side();
}

void ProgressPage::draw_keys_side() {
  const int reference_kpm = target_kpm_ > 0 ? target_kpm_ : median_kpm(records_);
  draw_small_keyboard(records_, speed_, reference_kpm);
  setfillstyle(SOLID_FILL, BLUE);
  bar(LEGEND_X - 2, LEGEND_Y - 2, SIDE_RIGHT, SIDE_BOTTOM);
  if (speed_) {
    write_speed_legend(reference_kpm, target_kpm_ > 0);
  } else {
    write_accuracy_legend();
  }
  write_confusions(confusions_);
  write_goal(goal_minutes_);
}

void ProgressPage::key(uint16_t code) {
  if (code == 'S') {
    speed_ = !speed_;
  } else if (code == 'G') {
    // A goal the store could not keep stays as it was.
    const int next = next_daily_goal(goal_minutes_);
    std::string why;
    if (store_.write_setting(progress::DAILY_GOAL_SETTING, std::to_string(next), why)) goal_minutes_ = next;
  } else {
    return;
  }
  draw_keys_side();
}
