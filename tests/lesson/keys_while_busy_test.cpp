// Keys typed while the lesson runner is busy (a note sounding, a key being
// drawn) are sent at once, whether or not it waits for them: every one is
// judged as typed and lands in the learner's record as typed, a doubled
// letter included.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "progress/store.h"
#include "shared/program_chain.h"
#include "tests/support/pc_run.h"

namespace {

using test_support::joined;
using test_support::PcRunResult;
using test_support::run_pc;
using test_support::WorkDir;

// Entry 1's lesson: its "AA" is a doubled letter.
const std::string LESSON_1 = "ASDFJKL;LKJHGFDSA;AA;LS;ALSKDJFHG";

// G for the first A, Q for the first J, P for the last G.
const std::string THREE_WRONG = "G" + LESSON_1.substr(0, 4) + "Q" + LESSON_1.substr(4, 28) + "P" + LESSON_1.substr(32);

struct BusyCase {
  const char* name;
  const char* sound;  // the sound text: "1" on, "0" off
  std::string typed;  // every key pressed, the wrong ones among them
  int sent_keys;      // the first this many are sent at once, paced; the rest as the runner asks
  int hold_ms;        // 0: make and break sent together; else down, this long, up
  int gap_ms[2];      // from one key's press to the next, taking turns
};

void PrintTo(const BusyCase& c, std::ostream* os) { *os << c.name; }

std::string key_name(char c) { return c == ';' ? "semicolon" : std::string(1, static_cast<char>(std::tolower(c))); }

std::vector<std::string> script_of(const BusyCase& c) {
  std::vector<std::string> script = {"wait"};
  for (int i = 0; i < static_cast<int>(c.typed.size()); ++i) {
    const std::string key = key_name(c.typed[static_cast<size_t>(i)]);
    if (i >= c.sent_keys) {
      script.push_back("tap " + key);
      continue;
    }
    const int gap_ms = c.gap_ms[i % 2];
    if (c.hold_ms == 0) {
      script = joined(script, {"send " + key, "sleep " + std::to_string(gap_ms)});
    } else {
      script = joined(script, {"down " + key, "sleep " + std::to_string(c.hold_ms), "up " + key,
                               "sleep " + std::to_string(gap_ms - c.hold_ms)});
    }
  }
  return joined(script, {"wait", "shot results"});
}

// The presses each lesson key took when the keys are judged in the order
// typed: a key that is not the lesson's next is one more press of it.
std::vector<int> presses_of(const std::string& lesson, const std::string& typed) {
  std::vector<int> presses(lesson.size(), 0);
  size_t at = 0;
  for (const char c : typed) {
    if (at == lesson.size()) break;
    ++presses[at];
    if (c == lesson[at]) ++at;
  }
  return presses;
}

// The wrong keys pressed for each lesson key, judged the same way: (key
// to type, key pressed) and how often.
std::map<std::pair<uint8_t, uint8_t>, int64_t> confusions_of(const std::string& lesson, const std::string& typed) {
  std::map<std::pair<uint8_t, uint8_t>, int64_t> wrong;
  size_t at = 0;
  for (const char c : typed) {
    if (at == lesson.size()) break;
    if (c == lesson[at]) {
      ++at;
    } else {
      ++wrong[{static_cast<uint8_t>(lesson[at]), static_cast<uint8_t>(c)}];
    }
  }
  return wrong;
}

class KeysWhileBusy : public testing::TestWithParam<BusyCase> {};

TEST_P(KeysWhileBusy, EveryKeyIsJudgedAndKeptAsTyped) {
  const BusyCase& c = GetParam();
  WorkDir dir({"lesson"});
  WorkDir state;
  const std::string store_file = state.file("progress.sqlite");
  const PcRunResult r = run_pc(dir, "lesson", {LAUNCH_TOKEN, "1", LESSON_1, c.sound}, script_of(c), 20, {},
                               {"NIMOTAK_PROGRESS=" + store_file});
  ASSERT_EQ(r.exit_code, 0) << r.error_text;
  EXPECT_EQ(r.report["keys_dropped"].integer(), 0);

  std::string why;
  const std::unique_ptr<progress::Store> store = progress::Store::open(store_file, why);
  ASSERT_NE(store, nullptr) << why;
  const std::vector<progress::Attempt> kept = store->recent_attempts(1);
  ASSERT_EQ(kept.size(), 1u);
  const progress::Attempt& a = kept[0];
  const std::vector<int> presses = presses_of(LESSON_1, c.typed);
  const int wrong = static_cast<int>(c.typed.size() - LESSON_1.size());
  EXPECT_TRUE(a.finished);
  EXPECT_EQ(a.keys_done, 33);
  EXPECT_EQ(a.wrong_presses, wrong);
  EXPECT_EQ(a.right_first, 33 - wrong);
  ASSERT_EQ(a.keys.size(), LESSON_1.size());
  for (size_t i = 0; i < LESSON_1.size(); ++i) {
    EXPECT_EQ(a.keys[i].code, static_cast<uint8_t>(LESSON_1[i])) << i;
    EXPECT_EQ(a.keys[i].presses, presses[i]) << i;
  }
  // Which key was pressed for which, as typed.
  std::map<std::pair<uint8_t, uint8_t>, int64_t> kept_confusions;
  for (const progress::Confusion& k : store->confusions(100)) kept_confusions[{k.expected, k.pressed}] += k.times;
  EXPECT_EQ(kept_confusions, confusions_of(LESSON_1, c.typed));
  // With the sound on every press sounded: the wrong ones low, the right
  // ones high, in the order typed.
  if (c.sound[0] == '1') {
    const auto& tones = r.report["tones"];
    ASSERT_EQ(tones.size(), c.typed.size());
    size_t at = 0;
    for (size_t i = 0; i < c.typed.size(); ++i) {
      const bool right = c.typed[i] == LESSON_1[at];
      at += right ? 1 : 0;
      EXPECT_EQ(tones[i]["hz"].integer(), right ? 550 : 220) << i;
    }
  }
}

// clang-format off
const BusyCase busy_cases[] = {
  // name                          sound  typed                                       sent  hold  gaps
  // G for the first A, then A 20 ms later, while G's note still sounds.
  {"right_key_during_a_wrong_note", "1", "G" + LESSON_1,                                2,   0,   {20, 20}},
  // Three wrong keys among the 33, every key 60 ms after the one before:
  // each note (50 ms for a right key, 150 ms for a wrong one) still
  // sounds as the next keys come.
  {"whole_lesson_at_60_ms_a_key",   "1", THREE_WRONG,                                 36,   0,   {60, 60}},
  // The same with the sound off at 30 ms a key: the runner is busy only
  // drawing each key.
  {"whole_lesson_at_30_ms_a_key",   "0", THREE_WRONG,                                 36,   0,   {30, 30}},
  // Each key held 10 ms, 20 or 30 ms after the one before: "AA"'s release
  // between its two presses counts.
  {"held_10_ms_at_20_to_30_ms",     "0", LESSON_1,                                    33,  10,   {20, 30}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Lesson, KeysWhileBusy, testing::ValuesIn(busy_cases),
                         [](const testing::TestParamInfo<BusyCase>& info) { return std::string(info.param.name); });

}  // namespace
