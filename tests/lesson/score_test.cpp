// The score of an attempt in-process: the judge, the attempt as each press
// is counted, and every figure worked out from it.
#include "lesson/score.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/key_codes.h"

namespace {

const uint8_t SHIFT = KEY_LEFT_SHIFT;
const std::string LESSON_33 = "ASDFJKL;LKJHGFDSA;AA;LS;ALSKDJFHG";

struct Press {
  uint8_t code;
  uint32_t ms;
};

// The presses for the first n keys of a lesson, each right, period_ms apart.
std::vector<Press> right_keys(const std::string& lesson, int n, uint32_t period_ms) {
  std::vector<Press> presses;
  for (int i = 0; i < n; ++i) presses.push_back({static_cast<uint8_t>(lesson[i]), 1000 + period_ms * i});
  return presses;
}

std::vector<Press> then(std::vector<Press> a, const std::vector<Press>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct ScoreCase {
  const char* name;
  std::string lesson;
  std::vector<Press> presses;
  bool stop;
  // What comes out.
  int done, right_first_time, wrong_presses, accuracy_percent;
  uint32_t time_ms;
  int keys_per_minute, words_per_minute;
  std::string missed, slow;  // key codes
};

std::string codes_marked(const bool marks[256]) {
  std::string codes;
  for (int c = 0; c < 256; ++c) {
    if (marks[c]) codes += static_cast<char>(c);
  }
  return codes;
}

TEST(Score, FiguresOfAttempts) {
  // clang-format off
  const ScoreCase cases[] = {
    // name, lesson, presses, stop,
    //   done, right first, wrong, accuracy, time, keys/min, words/min, missed, slow
    {"no key done", "ASDF", {}, false,
       0, 0, 0, 0, 0, 0, 0, "", ""},
    {"one key", "A", {{'A', 5000}}, false,
       1, 1, 0, 100, 0, 0, 0, "", ""},
    // The clock starts at the first press, the wrong one: A took 400 ms.
    {"a miss, then right", "AS", {{'S', 1000}, {'A', 1400}, {'S', 1600}}, false,
       2, 1, 1, 50, 600, 100, 20, "A", ""},
    // S is both missed and slow (400 ms, median 250): it shows as missed.
    {"several misses of one key", "ASD",
       {{'A', 0}, {'F', 100}, {'G', 200}, {'H', 300}, {'S', 400}, {'D', 500}}, false,
       3, 2, 3, 67, 500, 240, 48, "S", ""},
    // Shift neither starts the clock nor counts.
    {"a stray Shift", "AS", {{SHIFT, 0}, {'A', 100}, {SHIFT, 150}, {'S', 300}}, false,
       2, 2, 0, 100, 200, 300, 60, "", ""},
    {"Esc pressed, not the target", "AS", {{KEY_ESC, 0}, {'A', 100}, {'S', 300}}, false,
       2, 2, 0, 100, 200, 300, 60, "", ""},
    {"zero time between keys", "ASDF", right_keys("ASDF", 4, 0), false,
       4, 4, 0, 100, 0, 0, 0, "", ""},
    {"stopped after 0 keys", LESSON_33, {{'G', 1000}}, true,
       0, 0, 1, 0, 0, 0, 0, "A", ""},
    // A stopped attempt's accuracy counts the key it ended on when that
    // was pressed wrong: right at the first try over keys tried.
    {"stopped after 1 key and a miss", LESSON_33, then(right_keys(LESSON_33, 1, 0), {{'G', 2000}}), true,
       1, 1, 1, 50, 0, 0, 0, "S", ""},
    {"stopped after 8 keys and 16 misses", LESSON_33,
       then(right_keys(LESSON_33, 8, 200), std::vector<Press>(16, Press{'Q', 3000})), true,
       8, 8, 16, 89, 1400, 300, 60, "L", ""},
    {"stopped after 31 keys, stuck at the 32nd", LESSON_33,
       then(right_keys(LESSON_33, 31, 100), {{'Q', 5000}, {'W', 5100}}), true,
       31, 31, 2, 97, 3000, 600, 120, "H", ""},
    {"stopped after 32 keys", LESSON_33, right_keys(LESSON_33, 32, 200), true,
       32, 32, 0, 100, 6200, 300, 60, "", ""},
    // 32 keys in 9717 ms: 197.59 keys a minute, 39.52 words.
    {"words a minute rounded, not cut", LESSON_33,
       then(right_keys(LESSON_33, 32, 300), {{'G', 1000 + 9717}}), false,
       33, 33, 0, 100, 9717, 198, 40, "", ""},
    {"presses after the last key", "A", {{'A', 0}, {'S', 100}, {'A', 200}}, false,
       1, 1, 0, 100, 0, 0, 0, "", ""},
    // The slow rule's edges.
    {"slow: 2 keys done are too few", "ASD", {{'A', 0}, {'S', 5000}}, true,
       2, 2, 0, 100, 5000, 12, 2, "", ""},
    {"slow: all keys equally slow", "ASDF", right_keys("ASDF", 4, 500), false,
       4, 4, 0, 100, 1500, 120, 24, "", ""},
    {"slow: just over 1.5 times the median", "ASDFG",
       then(right_keys("ASDFG", 4, 100), {{'G', 1451}}), false,
       5, 5, 0, 100, 451, 532, 106, "", "G"},
    {"slow: exactly 1.5 times the median", "ASDFG",
       then(right_keys("ASDFG", 4, 100), {{'G', 1450}}), false,
       5, 5, 0, 100, 450, 533, 107, "", ""},
    // Times 2, 4, 12, 13: the median is 8, between the middle two; 13 is
    // slow, 12 is not.
    {"slow: the median of an even count", "ASDFG",
       {{'A', 0}, {'S', 2}, {'D', 6}, {'F', 18}, {'G', 31}}, false,
       5, 5, 0, 100, 31, 7742, 1548, "", "G"},
  };
  // clang-format on
  for (const ScoreCase& c : cases) {
    Attempt attempt;
    begin_attempt(attempt, c.lesson.c_str());
    for (const Press& p : c.presses) record_press(attempt, p.code, p.ms);
    if (c.stop) stop_attempt(attempt);
    Figures f;
    work_out_figures(attempt, f);
    EXPECT_EQ(attempt.stopped, c.stop) << c.name;
    EXPECT_EQ(attempt_over(attempt), c.stop || c.done == static_cast<int>(c.lesson.size())) << c.name;
    EXPECT_EQ(f.keys_in_lesson, static_cast<int>(c.lesson.size())) << c.name;
    EXPECT_EQ(f.keys_done, c.done) << c.name;
    EXPECT_EQ(f.right_first_time, c.right_first_time) << c.name;
    EXPECT_EQ(f.wrong_presses, c.wrong_presses) << c.name;
    EXPECT_EQ(f.accuracy_percent, c.accuracy_percent) << c.name;
    EXPECT_EQ(f.time_ms, c.time_ms) << c.name;
    EXPECT_EQ(f.keys_per_minute, c.keys_per_minute) << c.name;
    EXPECT_EQ(f.words_per_minute, c.words_per_minute) << c.name;
    EXPECT_EQ(codes_marked(f.missed), c.missed) << c.name;
    EXPECT_EQ(codes_marked(f.slow), c.slow) << c.name;
  }
}

// What a stored attempt holds: each key's presses, wrong presses and time;
// the times add up to the attempt's time.
TEST(Score, EachKeyKeepsItsPressesAndTime) {
  Attempt attempt;
  begin_attempt(attempt, "ASD");
  EXPECT_EQ(target_key(attempt), 'A');
  const Press presses[] = {{'Q', 100}, {SHIFT, 120}, {'W', 150}, {'A', 400}, {'S', 650}, {'F', 700}};
  const Verdict verdicts[] = {Verdict::wrong, Verdict::not_judged, Verdict::wrong,
                              Verdict::right, Verdict::right,      Verdict::wrong};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(record_press(attempt, presses[i].code, presses[i].ms), verdicts[i]) << i;
  EXPECT_EQ(target_key(attempt), 'D');
  EXPECT_FALSE(attempt_over(attempt));
  const int want_presses[] = {3, 1, 1};
  const int want_wrong[] = {2, 0, 1};
  const uint32_t want_ms[] = {300, 250, 0};  // D is not done yet
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(attempt.keys[i].presses, want_presses[i]) << i;
    EXPECT_EQ(attempt.keys[i].wrong_presses, want_wrong[i]) << i;
    EXPECT_EQ(attempt.keys[i].time_ms, want_ms[i]) << i;
  }
  EXPECT_EQ(record_press(attempt, 'D', 900), Verdict::right);
  EXPECT_TRUE(attempt_finished(attempt));
  EXPECT_EQ(target_key(attempt), 0);
  EXPECT_EQ(attempt.keys[2].time_ms, 250u);
  stop_attempt(attempt);  // a finished attempt was not stopped
  EXPECT_FALSE(attempt.stopped);
  Figures f;
  work_out_figures(attempt, f);
  EXPECT_EQ(f.time_ms, 800u);
}

// Each wrong key is kept once per lesson key with how often it was
// pressed; keys not judged are not; past MAX_WRONG_KEYS kinds the presses
// still count, the keys pressed are not kept.
TEST(Score, WrongKeysAreKeptPerLessonKeyUpToTheirLimit) {
  Attempt attempt;
  begin_attempt(attempt, "AB");
  for (const uint8_t code : {uint8_t{'Q'}, SHIFT, uint8_t{'Q'}, uint8_t{'W'}, uint8_t{'A'}, uint8_t{'Q'}}) {
    record_press(attempt, code, 0);
  }
  ASSERT_EQ(attempt.wrong_keys, 3);
  const WrongKey want[] = {{0, 'Q', 2}, {0, 'W', 1}, {1, 'Q', 1}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(attempt.wrong[i].position, want[i].position) << i;
    EXPECT_EQ(attempt.wrong[i].pressed, want[i].pressed) << i;
    EXPECT_EQ(attempt.wrong[i].times, want[i].times) << i;
  }
  // Every other code at each key: more kinds than are kept.
  begin_attempt(attempt, "ABC");
  for (const char key : {'A', 'B', 'C'}) {
    for (int code = 1; code < 256; ++code) {
      if (code != key) record_press(attempt, static_cast<uint8_t>(code), 0);
    }
    record_press(attempt, static_cast<uint8_t>(key), 0);
  }
  EXPECT_TRUE(attempt_finished(attempt));
  EXPECT_EQ(attempt.wrong_keys, MAX_WRONG_KEYS);
  Figures f;
  work_out_figures(attempt, f);
  uint32_t kept = 0;
  for (int i = 0; i < attempt.wrong_keys; ++i) kept += attempt.wrong[i].times;
  EXPECT_LT(kept, static_cast<uint32_t>(f.wrong_presses));
}

TEST(Score, ALessonKeepsAtMost63Keys) {
  Attempt attempt;
  begin_attempt(attempt, std::string(70, 'A').c_str());
  EXPECT_EQ(attempt.length, MAX_LESSON_KEYS);
  for (int i = 0; i < 70; ++i) record_press(attempt, 'A', 10 * i);
  EXPECT_TRUE(attempt_finished(attempt));
  Figures f;
  work_out_figures(attempt, f);
  EXPECT_EQ(f.keys_done, 63);
  EXPECT_EQ(f.time_ms, 620u);
}

TEST(Score, TheJudge) {
  struct Case {
    uint8_t target, pressed;
    Verdict verdict;
  };
  // clang-format off
  const Case cases[] = {
    {'A', 'A', Verdict::right},
    {'A', 'S', Verdict::wrong},
    {' ', 'A', Verdict::wrong},
    {'A', KEY_ENTER, Verdict::wrong},
    {'A', KEY_F1, Verdict::wrong},
    // Modifiers are not judged unless the target is one.
    {'A', KEY_LEFT_SHIFT, Verdict::not_judged},
    {'A', KEY_RIGHT_SHIFT, Verdict::not_judged},
    {'A', KEY_CTRL, Verdict::not_judged},
    {'A', KEY_ALT, Verdict::not_judged},
    {'A', KEY_CAPS_LOCK, Verdict::not_judged},
    {KEY_LEFT_SHIFT, KEY_LEFT_SHIFT, Verdict::right},
    {KEY_LEFT_SHIFT, KEY_RIGHT_SHIFT, Verdict::wrong},
    {KEY_LEFT_SHIFT, KEY_CTRL, Verdict::wrong},
    {KEY_CAPS_LOCK, 'A', Verdict::wrong},
    // Esc leaves the lesson: never wrong, right when it is the target.
    {'A', KEY_ESC, Verdict::not_judged},
    {KEY_ALT, KEY_ESC, Verdict::not_judged},
    {KEY_ESC, KEY_ESC, Verdict::right},
    {KEY_ESC, KEY_LEFT_SHIFT, Verdict::not_judged},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(judge(c.target, c.pressed), c.verdict) << int{c.target} << " " << int{c.pressed};
  }
}

}  // namespace
