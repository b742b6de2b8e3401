#include "lesson/score.h"

#include <algorithm>
#include <cstring>

#include "progress/figures.h"
#include "shared/key_codes.h"

namespace {

// A key is slow past 3/2 of the median time, once 3 keys are done.
constexpr uint64_t SLOW_NUMERATOR = 3;
constexpr uint64_t SLOW_DENOMINATOR = 2;
constexpr int SLOW_FROM_KEYS = 3;

// Twice the median of the times of keys 1 to done - 1 (each measured from
// the previous right press): whole, for an even count too.
uint64_t twice_median_time(const Attempt& attempt) {
  uint32_t times[MAX_LESSON_KEYS] = {0};
  const int n = attempt.done - 1;
  for (int i = 0; i < n; ++i) times[i] = attempt.keys[i + 1].time_ms;
  std::sort(times, times + n);
  if (n % 2 == 1) return 2 * static_cast<uint64_t>(times[n / 2]);
  return static_cast<uint64_t>(times[n / 2 - 1]) + times[n / 2];
}

void mark_slow_keys(const Attempt& attempt, Figures& figures) {
  if (attempt.done < SLOW_FROM_KEYS) return;
  const uint64_t twice_median = twice_median_time(attempt);
  for (int i = 1; i < attempt.done; ++i) {
    const KeyScore& key = attempt.keys[i];
    // time > 3/2 × median, in whole numbers: 2 × 2 × time > 3 × (2 × median).
    if (SLOW_DENOMINATOR * 2 * key.time_ms > SLOW_NUMERATOR * twice_median) figures.slow[key.code] = true;
  }
  for (int code = 0; code < 256; ++code) {
    if (figures.missed[code]) figures.slow[code] = false;
  }
}

// Counts a press of pressed at the lesson key to type now as wrong.
void keep_wrong_key(Attempt& attempt, uint8_t pressed) {
  const auto position = static_cast<uint8_t>(attempt.done);
  for (int i = 0; i < attempt.wrong_keys; ++i) {
    WrongKey& w = attempt.wrong[i];
    if (w.position == position && w.pressed == pressed) {
      ++w.times;
      return;
    }
  }
  if (attempt.wrong_keys < MAX_WRONG_KEYS) attempt.wrong[attempt.wrong_keys++] = {position, pressed, 1};
}

}  // namespace

void begin_attempt(Attempt& attempt, const char* lesson_text) {
  attempt = Attempt{};
  const size_t length = std::strlen(lesson_text);
  attempt.length = static_cast<int>(std::min(length, static_cast<size_t>(MAX_LESSON_KEYS)));
  for (int i = 0; i < attempt.length; ++i) attempt.keys[i].code = static_cast<uint8_t>(lesson_text[i]);
}

uint8_t target_key(const Attempt& attempt) { return attempt_over(attempt) ? 0 : attempt.keys[attempt.done].code; }

bool attempt_finished(const Attempt& attempt) { return attempt.done >= attempt.length; }

bool attempt_over(const Attempt& attempt) { return attempt.stopped || attempt_finished(attempt); }

bool is_modifier_key(uint8_t code) {
  return code == KEY_LEFT_SHIFT || code == KEY_RIGHT_SHIFT || code == KEY_CTRL || code == KEY_ALT ||
         code == KEY_CAPS_LOCK;
}

Verdict judge(uint8_t target, uint8_t pressed) {
  if (pressed == target) return Verdict::right;
  if (pressed == KEY_ESC) return Verdict::not_judged;
  if (is_modifier_key(pressed) && !is_modifier_key(target)) return Verdict::not_judged;
  return Verdict::wrong;
}

Verdict record_press(Attempt& attempt, uint8_t pressed, uint32_t now_ms) {
  if (attempt_over(attempt)) return Verdict::not_judged;
  KeyScore& key = attempt.keys[attempt.done];
  const Verdict verdict = judge(key.code, pressed);
  if (verdict == Verdict::not_judged) return verdict;
  if (!attempt.clock_running) {
    attempt.clock_running = true;
    attempt.mark_ms = now_ms;
  }
  ++key.presses;
  if (verdict == Verdict::wrong) {
    ++key.wrong_presses;
    keep_wrong_key(attempt, pressed);
    return verdict;
  }
  key.time_ms = now_ms - attempt.mark_ms;
  attempt.mark_ms = now_ms;
  ++attempt.done;
  return verdict;
}

void stop_attempt(Attempt& attempt) {
  if (!attempt_finished(attempt)) attempt.stopped = true;
}

void work_out_figures(const Attempt& attempt, Figures& figures) {
  figures = Figures{};
  figures.keys_in_lesson = attempt.length;
  figures.keys_done = attempt.done;
  for (int i = 0; i < attempt.length; ++i) {
    const KeyScore& key = attempt.keys[i];
    figures.wrong_presses += key.wrong_presses;
    if (key.wrong_presses > 0) figures.missed[key.code] = true;
    if (i >= attempt.done) continue;
    if (key.wrong_presses == 0) ++figures.right_first_time;
    figures.time_ms += key.time_ms;
  }
  const bool unfinished_missed = !attempt_finished(attempt) && attempt.keys[attempt.done].wrong_presses > 0;
  figures.accuracy_percent = accuracy_percent(figures.right_first_time, attempt.done + (unfinished_missed ? 1 : 0));
  figures.keys_per_minute = keys_per_minute(attempt.done, figures.time_ms);
  figures.words_per_minute = words_per_minute(attempt.done, figures.time_ms);
  mark_slow_keys(attempt, figures);
}
