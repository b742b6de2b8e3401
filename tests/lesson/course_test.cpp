// The typing course on the real binaries, from the menu's entry 0: its
// screen and line, lines typed right and fast opening letters across
// starts of the trainer, a letter always missed first holding the course
// back, the word data missing, and the lines in the learner's record.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "course/course_state.h"
#include "pc/graphics/bgi.h"
#include "progress/store.h"
#include "shared/program_chain.h"
#include "tests/support/pc_run.h"
#include "tests/support/screen_texts.h"

namespace {

using test_support::args_of;
using test_support::find_text;
using test_support::Json;
using test_support::PcRunResult;
using test_support::run_pc;
using test_support::shows_text;
using test_support::WorkDir;

constexpr int LINE_Y = 282;
constexpr int FIGURES_Y = 310;
constexpr const char* PROMPT = "Space or Enter: the next line.  C: the course page.  Esc: the menu.";
// The first line's screen shot as "course", Esc held back to the menu, 9.
const std::vector<std::string> LOOK_AND_LEAVE = {"shot course", "press esc", "sleep 1700",
                                                 "release esc", "wait",      "tap 9"};

// The programs in bin/ of a folder, the word data (unless left out) in
// share/nimotak-trainer/ beside it, as in a build and an install.
struct CourseDir {
  WorkDir dir;
  explicit CourseDir(bool with_words = true) {
    std::filesystem::create_directories(dir.file("bin"));
    for (const char* program : {"nimotak", "lesson"}) {
      std::filesystem::create_symlink(test_support::bin_dir() + "/" + program, dir.file("bin/") + program);
    }
    if (!with_words) return;
    std::filesystem::create_directories(dir.file("share/nimotak-trainer"));
    std::filesystem::create_symlink(test_support::bin_dir() + "/../share/nimotak-trainer/course-words.bin",
                                    dir.file("share/nimotak-trainer/course-words.bin"));
  }
  std::string store() const { return dir.file("progress.sqlite"); }
  // The menu, entry 0, then the script, with the seed fixed; the store is
  // the folder's unless another one is named.
  PcRunResult run(const std::vector<std::string>& script, const std::string& store_path = "",
                  const std::vector<std::string>& options = {}) const {
    std::vector<std::string> all = {"tap 0", "wait"};
    all.insert(all.end(), script.begin(), script.end());
    return run_pc(dir, dir.file("bin/nimotak"), {SKIP_START, "0"}, all, 60, options,
                  {"NIMOTAK_PROGRESS=" + (store_path.empty() ? store() : store_path), "NIMOTAK_SEED=27"});
  }
};

// The line of a practice screen as drawn, its spaces as spaces.
std::string line_of(const Json& shot) {
  std::map<int, std::string> cells;
  for (const Json& t : shot["texts"].items) {
    if (t["y"].integer() == LINE_Y && t["text"].text.size() <= 2)
      cells[static_cast<int>(t["x"].integer())] = t["text"].text;
  }
  std::string line;
  for (const auto& cell : cells) line += cell.second == "\xfa" ? " " : cell.second;
  return line;
}

// The text at (20, y), or "".
std::string text_at(const Json& shot, int y) {
  for (const Json& t : shot["texts"].items) {
    if (t["y"].integer() == y && t["x"].integer() == 20 && t["intact"].boolean) return t["text"].text;
  }
  return "";
}

// The line typed a key at a time with time between the keys (about 600
// keys a minute), each missed letter pressed wrong (g) first.
std::vector<std::string> typing_line(const std::string& line, char missed = 0) {
  std::vector<std::string> script;
  for (const char c : line) {
    if (c == missed) script.emplace_back("tap g");
    script.emplace_back(c == ' ' ? "tap space" : std::string("tap ") + c);
    script.emplace_back("sleep 70");
  }
  script.emplace_back("wait");
  return script;
}

// A course history of the UK keyboard typed fast (150 ms a key) and right,
// in lines of 60 keys: each Home Key letter 40 times, short only a few.
void seed_history(const std::string& path, char short_letter, int short_presses) {
  std::string why;
  std::unique_ptr<progress::Store> store = progress::Store::open(path, why);
  ASSERT_NE(store, nullptr) << why;
  std::vector<progress::KeyDone> keys;
  std::map<char, int> presses;
  for (int round = 0; round < 40; ++round) {
    for (const char c : std::string("asdfjkl")) {
      if (c == short_letter && presses[c] >= short_presses) continue;
      ++presses[c];
      keys.push_back({static_cast<uint8_t>(c - 'a' + 'A'), 1, 150});
    }
    keys.push_back({' ', 1, 150});
  }
  for (size_t at = 0; at < keys.size(); at += 60) {
    progress::Attempt a;
    a.when_utc_s = 1700000000;
    a.kind = progress::LessonKind::course;
    a.lesson = "uk";
    a.keys.assign(keys.begin() + static_cast<long>(at),
                  keys.begin() + static_cast<long>(std::min(at + 60, keys.size())));
    a.keys_in_lesson = a.keys_done = a.right_first = static_cast<int>(a.keys.size());
    a.time_ms = 150 * static_cast<int64_t>(a.keys.size());
    a.finished = true;
    ASSERT_TRUE(store->add(a, why)) << why;
  }
}

std::vector<progress::Attempt> course_lines(const std::string& path) {
  std::string why;
  std::unique_ptr<progress::Store> store = progress::Store::open_to_read(path, why);
  if (store == nullptr) return {};
  return store->course_attempts("uk", 1000);
}

TEST(Course, EntryZeroShowsTheHeadingAndALineOfHomeKeyWordsAndKeepsEachLine) {
  const CourseDir c;
  PcRunResult first = c.run(LOOK_AND_LEAVE);
  ASSERT_EQ(first.exit_code, 0) << first.error_text;
  const Json shot = first.shot("course");
  EXPECT_EQ(text_at(shot, 262).rfind("Course: 7 letters open. Focus: ", 0), 0u) << text_at(shot, 262);
  const std::string line = line_of(shot);
  EXPECT_GE(line.size(), 50u);
  EXPECT_LE(line.size(), 63u);
  EXPECT_EQ(line.find_first_not_of("asdfjkl "), std::string::npos) << line;
  // The open letters over the line, the next one in grey.
  for (const char* letter : {"a", "s", "d", "f", "j", "k", "l"}) {
    EXPECT_NE(find_text(shot, letter), nullptr) << letter;
  }
  const Json& h = first.report["handovers"];
  ASSERT_EQ(h.size(), 2u);
  EXPECT_EQ(args_of(h[0]), (std::vector<std::string>{LAUNCH_TOKEN, COURSE_ENTRY, COURSE_LESSON_TEXT, "0"}));
  EXPECT_EQ(args_of(h[1]), (std::vector<std::string>{SKIP_START, "0"}));
  EXPECT_TRUE(course_lines(c.store()).empty());  // left before a key was done

  // The same seed and history give the same line; typed, it is kept with
  // every key and its figures show; Esc goes back to the menu.
  std::vector<std::string> script = {"shot course"};
  script = test_support::joined(script, typing_line(line));
  script = test_support::joined(script, {"shot figures", "tap esc", "wait", "shot menu", "tap 9"});
  const PcRunResult second = c.run(script);
  ASSERT_EQ(second.exit_code, 0) << second.error_text;
  EXPECT_EQ(line_of(second.shot("course")), line);
  const Json figures = second.shot("figures");
  EXPECT_EQ(text_at(figures, FIGURES_Y).rfind("Line: ", 0), 0u) << text_at(figures, FIGURES_Y);
  EXPECT_NE(text_at(figures, FIGURES_Y).find("100% right first time"), std::string::npos);
  EXPECT_NE(find_text(figures, PROMPT), nullptr);
  EXPECT_NE(find_text(second.shot("menu"), "0: Typing course: words from the keys you know."), nullptr);
  const std::vector<progress::Attempt> kept = course_lines(c.store());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(kept[0].finished);
  EXPECT_EQ(kept[0].keys.size(), line.size());
  EXPECT_EQ(kept[0].right_first, static_cast<int>(line.size()));
}

// Every Home Key letter fast and right but j, a few presses short: a line
// typed right and fast brings it to the target and the next letter opens,
// and it stays open in the next start of the trainer (on the UK keyboard:
// the US one has its own course).
TEST(Course, ALineTypedRightAndFastOpensTheNextLetterWhichStaysOpen) {
  const CourseDir c;
  seed_history(c.store(), 'j', 12);
  const PcRunResult probe = c.run(LOOK_AND_LEAVE);
  ASSERT_EQ(probe.exit_code, 0) << probe.error_text;
  EXPECT_EQ(text_at(probe.shot("course"), 262), "Course: 7 letters open. Focus: j");
  const std::string line = line_of(probe.shot("course"));

  std::vector<std::string> script = typing_line(line);
  script = test_support::joined(script, {"shot figures", "tap space", "wait", "shot next", "press esc", "sleep 1700",
                                         "release esc", "wait", "tap 9"});
  const PcRunResult typed = c.run(script);
  ASSERT_EQ(typed.exit_code, 0) << typed.error_text;
  const Json figures = typed.shot("figures");
  const Json* opened = find_text(figures, "New letter: e");
  ASSERT_NE(opened, nullptr) << text_at(figures, FIGURES_Y);
  EXPECT_EQ(text_at(figures, 262), "Course: 8 letters open. Focus: e");  // as the line leaves it
  EXPECT_EQ(text_at(typed.shot("next"), 262), "Course: 8 letters open. Focus: e");
  EXPECT_EQ(line_of(typed.shot("next")).find_first_not_of("asdfjkle "), std::string::npos);

  const PcRunResult again = c.run(LOOK_AND_LEAVE);
  ASSERT_EQ(again.exit_code, 0) << again.error_text;
  EXPECT_EQ(text_at(again.shot("course"), 262), "Course: 8 letters open. Focus: e");
  EXPECT_EQ(find_text(again.shot("course"), "New letter: e"), nullptr);

  // The US keyboard has a course of its own.
  const PcRunResult us = c.run(LOOK_AND_LEAVE, "", {"--layout", "us"});
  ASSERT_EQ(us.exit_code, 0) << us.error_text;
  EXPECT_EQ(text_at(us.shot("course"), 262).rfind("Course: 7 letters open. Focus: ", 0), 0u);
}

// The same, but f short and pressed wrong before each time it is typed:
// fast without accuracy opens nothing, and f stays the focus.
TEST(Course, ALetterAlwaysMissedFirstIsTheFocusAndOpensNothing) {
  const CourseDir c;
  seed_history(c.store(), 'f', 12);
  const PcRunResult probe = c.run(LOOK_AND_LEAVE);
  ASSERT_EQ(probe.exit_code, 0) << probe.error_text;
  EXPECT_EQ(text_at(probe.shot("course"), 262), "Course: 7 letters open. Focus: f");
  const std::string line = line_of(probe.shot("course"));
  ASSERT_GE(std::count(line.begin(), line.end(), 'f'), 8) << line;

  std::vector<std::string> script = typing_line(line, 'f');
  // On the page, T raises the target by 25; Shift+T lowers it, to 75 at
  // the least.
  script = test_support::joined(
      script, {"shot figures",   "tap c",       "wait",      "shot page", "tap t", "wait",      "shot up",
               "press lshift",   "tap t",       "tap t",     "tap t",     "tap t", "tap t",     "tap t",
               "release lshift", "wait",        "shot down", "tap enter", "wait",  "shot next", "press esc",
               "sleep 1700",     "release esc", "wait",      "tap 9"});
  const PcRunResult typed = c.run(script);
  ASSERT_EQ(typed.exit_code, 0) << typed.error_text;
  const Json figures = typed.shot("figures");
  EXPECT_EQ(text_at(figures, FIGURES_Y + 10), PROMPT);  // no new letter
  EXPECT_EQ(text_at(figures, 262), "Course: 7 letters open. Focus: f");
  EXPECT_EQ(text_at(typed.shot("next"), 262), "Course: 7 letters open. Focus: f");
  const Json page = typed.shot("page");
  EXPECT_NE(find_text(page, "e opens when every letter reaches 175 keys a minute at 95 % right:"), nullptr);
  EXPECT_NE(find_text(page, "still below: f"), nullptr);
  EXPECT_NE(find_text(typed.shot("up"), "Target: 200 keys a minute. T raises it by 25, Shift+T lowers it."), nullptr);
  EXPECT_NE(find_text(typed.shot("up"), "e opens when every letter reaches 200 keys a minute at 95 % right:"), nullptr);
  EXPECT_NE(find_text(typed.shot("down"), "Target: 75 keys a minute. T raises it by 25, Shift+T lowers it."), nullptr);
  std::string why;
  std::unique_ptr<progress::Store> store = progress::Store::open_to_read(c.store(), why);
  ASSERT_NE(store, nullptr) << why;
  std::string target;
  EXPECT_TRUE(store->read_setting("course_target_uk", target));
  EXPECT_EQ(target, "75");
}

TEST(Course, WithoutTheWordDataItSaysSoAndGoesBackToTheMenuWritingNothing) {
  const CourseDir c(false);
  const PcRunResult r = c.run({"shot failure", "tap enter", "wait", "shot menu", "tap 9"});
  ASSERT_EQ(r.exit_code, 0) << r.error_text;
  const std::string said = text_at(r.shot("failure"), 50);
  EXPECT_EQ(said.rfind("The course's word list cannot be read: ", 0), 0u) << said;
  EXPECT_GT(said.size(), std::string("The course's word list cannot be read: ").size());
  EXPECT_NE(find_text(r.shot("menu"), "0: Typing course: words from the keys you know."), nullptr);
  EXPECT_FALSE(std::filesystem::exists(c.store()));
}

// A store that cannot be used: the course runs from the Home Keys and says
// why nothing is kept, before and after a line.
TEST(Course, WithoutAStoreTheCourseRunsFromTheHomeKeysAndSaysProgressIsNotSaved) {
  const CourseDir c;
  c.dir.write_file("not-a-store", "These are notes, not a progress store.\n");
  const std::string said = "Progress not saved: the file is not a progress store";
  const PcRunResult probe = c.run(LOOK_AND_LEAVE, c.dir.file("not-a-store"));
  ASSERT_EQ(probe.exit_code, 0) << probe.error_text;
  const Json shot = probe.shot("course");
  EXPECT_EQ(text_at(shot, 262).rfind("Course: 7 letters open. Focus: ", 0), 0u);
  EXPECT_EQ(text_at(shot, FIGURES_Y + 10), said);
  std::vector<std::string> script = typing_line(line_of(shot));
  script = test_support::joined(script, {"shot figures", "tap esc", "wait", "tap 9"});
  const PcRunResult typed = c.run(script, c.dir.file("not-a-store"));
  ASSERT_EQ(typed.exit_code, 0) << typed.error_text;
  EXPECT_NE(find_text(typed.shot("figures"), said), nullptr);
  EXPECT_EQ(test_support::read_file(c.dir.file("not-a-store")), "These are notes, not a progress store.\n");
}

}  // namespace
