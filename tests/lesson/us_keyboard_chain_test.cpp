// The chain on a machine with the US keyboard (pc-run --layout us): lesson 3
// typed on its keys, a lesson composed with its codes, a UK lesson with a key
// it lacks, and the name field's characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/graphics/bgi.h"
#include "shared/built_in_lessons.h"
#include "shared/program_chain.h"
#include "tests/support/pc_run.h"
#include "tests/support/png_image.h"
#include "tests/support/screen_texts.h"

namespace {

using test_support::joined;
using test_support::PcRunResult;
using test_support::Png;
using test_support::read_file;
using test_support::read_png;
using test_support::run_pc;
using test_support::shows_text;
using test_support::typing;
using test_support::WorkDir;

const std::vector<std::string> US = {"--layout", "us"};

std::string results_line(int done, int length) {
  return "Keys done: " + std::to_string(done) + " of " + std::to_string(length) +
         "   Right at the first try: " + std::to_string(done) + "   Accuracy: 100%";
}

// Lesson 3 from the menu, every key right on the US keys: its backslashes
// on the key above Enter, guided there by the little finger's ";".
TEST(UsKeyboardChain, LessonThreeIsTypedRightOnTheUsKeys) {
  WorkDir dir({"nimotak", "lesson"});
  const std::string lesson = built_in_lessons[2].keys;
  const size_t backslash = lesson.find('\\');
  std::vector<std::string> script = joined({"tap 3", "wait"}, typing(lesson.substr(0, backslash)));
  script = joined(script, {"wait", "shot backslash_next"});
  script = joined(script, typing(lesson.substr(backslash)));
  script = joined(script, {"wait", "shot results", "tap enter", "wait", "tap enter", "wait", "tap 9"});
  const PcRunResult r = run_pc(dir, "nimotak", {SKIP_START, "0"}, script, 30, US);
  ASSERT_EQ(r.exit_code, 0) << r.error_text;
  const int n = static_cast<int>(lesson.size());
  EXPECT_TRUE(shows_text(r.shot("results"), results_line(n, n), 20, 262, YELLOW));

  Png next;
  ASSERT_TRUE(read_png(r.shot_png("backslash_next"), next));
  EXPECT_EQ(next.at(520, 116), LIGHTCYAN) << "the backslash key above Enter";
  EXPECT_EQ(next.at(405, 153), YELLOW) << "its finger's Home Key";
  EXPECT_EQ(next.at(60, 188), DARKGRAY) << "the wide left Shift, no key left of Z";
}

TEST(UsKeyboardChain, ALessonComposedOnTheUsKeyboardKeepsItsCodes) {
  WorkDir dir({"kordex", "nimotak"});
  std::vector<std::string> script = {"wait", "tap grave", "tap backslash", "tap apostrophe"};
  for (int i = 0; i < 30; ++i) script.emplace_back("tap a");
  script =
      joined(script, {"wait", "tap enter", "wait", "tap enter", "type us", "tap enter", "tap enter", "wait", "tap 9"});
  const PcRunResult r = run_pc(dir, "kordex", {LAUNCH_TOKEN, MODE_CREATE, "0"}, script, 30, US);
  ASSERT_EQ(r.exit_code, 0) << r.error_text;
  EXPECT_EQ(read_file(dir.file("US.LES")), "`\\'" + std::string(30, 'A'));
}

// A UK lesson with "#" on the US keyboard: the notice names it, the practice
// leaves both of them out, and the lesson file stays as it was.
TEST(UsKeyboardChain, AKeyTheKeyboardLacksIsNamedAndLeftOut) {
  WorkDir dir({"nimotak", "kordex", "lesson"});
  const std::string lesson = "ASDF#JKL;ASDF#JKL;ASDFJKL;ASDFJKL";
  ASSERT_EQ(lesson.size(), 33u);
  dir.write_file("HASH.LES", lesson);
  std::vector<std::string> script = {"tap 5", "tap enter",   "type hash", "tap enter", "tap enter",
                                     "wait",  "shot notice", "tap enter", "wait",      "shot practice"};
  script = joined(script, typing("ASDFJKL;ASDFJKL;ASDFJKL;ASDFJKL"));
  script = joined(script, {"wait", "shot results", "tap enter", "wait", "tap enter", "wait", "tap 9"});
  const PcRunResult r = run_pc(dir, "nimotak", {SKIP_START, "0"}, script, 30, US);
  ASSERT_EQ(r.exit_code, 0) << r.error_text;
  EXPECT_TRUE(shows_text(r.shot("notice"), "This lesson has keys your keyboard lacks: #", 20, 50, YELLOW));
  EXPECT_TRUE(shows_text(r.shot("notice"), "They are left out of this practice.", 20, 65, YELLOW));
  EXPECT_TRUE(shows_text(r.shot("practice"), "Key 1 of 31", 620 - 8 * 11, 262, YELLOW));
  EXPECT_TRUE(shows_text(r.shot("results"), results_line(31, 31), 20, 262, YELLOW));
  EXPECT_EQ(read_file(dir.file("HASH.LES")), lesson);

  // The same lesson on the UK keyboard: no notice, all 33 keys.
  WorkDir uk({"nimotak", "kordex", "lesson"});
  uk.write_file("HASH.LES", lesson);
  const PcRunResult u = run_pc(uk, "nimotak", {SKIP_START, "0"},
                               {"tap 5", "tap enter", "type hash", "tap enter", "tap enter", "wait", "shot practice"});
  EXPECT_TRUE(shows_text(u.shot("practice"), "Key 1 of 33", 620 - 8 * 11, 262, YELLOW));
}

TEST(UsKeyboardChain, TheNameFieldGivesTheUsCharacters) {
  WorkDir dir({"kordex"});
  const PcRunResult r = run_pc(dir, "kordex", {LAUNCH_TOKEN, MODE_USE, "0"},
                               {"wait", "tap enter", "press lshift", "tap 2", "tap 3", "tap apostrophe",
                                "release lshift", "tap backslash", "wait", "shot name"},
                               10, US);
  ASSERT_EQ(r.exit_code, 0) << r.error_text;
  const std::string typed[] = {"@", "#", "\"", "\\"};
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(shows_text(r.shot("name"), typed[i], 110 + 10 * i, 300, YELLOW)) << typed[i];
}

}  // namespace
