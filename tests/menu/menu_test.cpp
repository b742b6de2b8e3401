// nimotak's start-up and main menu, run through pc-run on the real binary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/graphics/bgi.h"
#include "shared/program_chain.h"
#include "tests/support/pc_run.h"
#include "tests/support/screen_texts.h"

namespace {

using test_support::find_text;
using test_support::PcRunResult;
using test_support::run_pc;
using test_support::shows_text;
using test_support::WorkDir;

const char* const SOUND_ON = "off during touch typing. Currently turned on.";
const char* const SOUND_OFF = "on during touch typing. Currently turned off.";

PcRunResult run_menu(const std::vector<std::string>& args, const std::vector<std::string>& script) {
  WorkDir dir;
  dir.add_program("nimotak");
  return run_pc(dir, "nimotak", args, script);
}

bool sound_line_is(const PcRunResult& r, const std::string& shot, const char* text) {
  return shows_text(r.shot(shot), text, 170, 155, YELLOW);
}

TEST(MainMenu, DrawsEveryLineAtItsPlaceInYellowSmallFont) {
  const PcRunResult r = run_menu({SKIP_START, "1"}, {"wait", "shot menu", "tap 9"});
  ASSERT_EQ(r.exit_code, 0) << r.error_text;
  const test_support::Json shot = r.shot("menu");
  struct Line {
    int x, y;
    const char* text;
  };
  const Line lines[] = {
      {32, 50, "1: Practise using the Home Keys."},
      {30, 65, "2: Practise using the keys above the Home Keys."},
      {30, 80, "3: Practise using the keys below the Home Keys."},
      {30, 95, "4: List the lesson contents."},
      {30, 110, "5: Use your own lessons."},
      {30, 125, "6: Create your own lesson key sequences."},
      {30, 140, "7: Read the instructions."},
      {30, 155, "8: Turn sound"},
      {170, 155, SOUND_ON},
      {30, 170, "9: Exit the program."},
      {30, 185, "0: Typing course: words from the keys you know."},
      {20, 300, "Press the number that represents your menu selection."},
  };
  for (const Line& l : lines) {
    EXPECT_TRUE(shows_text(shot, l.text, l.x, l.y, YELLOW)) << l.text;
    const test_support::Json* t = find_text(shot, l.text);
    ASSERT_NE(t, nullptr) << l.text;
    EXPECT_EQ((*t)["font"].integer(), 2);
    EXPECT_EQ((*t)["size"].integer(), 6);
  }
  EXPECT_TRUE(shows_text(shot, "Zeruvudo Raduviv", 205, 10, YELLOW));
  EXPECT_EQ((*find_text(shot, "Zeruvudo Raduviv"))["font"].integer(), 1);
  EXPECT_EQ(r.report["exit_status"].integer(), 0);
  EXPECT_EQ(r.report["video_mode"].text, "text");
  ASSERT_EQ(r.report["tones"].size(), 1u);  // the start-up click
  EXPECT_EQ(r.report["tones"][0]["hz"].integer(), 50000);
  EXPECT_EQ(r.report["tones"][0]["ms"].integer(), 1);
}

TEST(MainMenu, KindOfStartAndSoundSetting) {
  struct Case {
    std::vector<std::string> args;
    const char* sound_line;
  };
  const std::string forty_digits(39, '0');
  const Case cases[] = {
      {{}, SOUND_ON},
      {{SKIP_START, "0"}, SOUND_OFF},
      {{SKIP_START, "7"}, SOUND_ON},
      {{SKIP_START, "off"}, SOUND_OFF},
      {{"Skip_start", "0"}, SOUND_ON},  // not skip_start: a fresh start
      {{SKIP_START}, SOUND_ON},
      {{SKIP_START, " -65536"}, SOUND_OFF},  // low 16 bits: 0
      {{SKIP_START, "65537"}, SOUND_ON},
      {{SKIP_START, forty_digits + "1"}, SOUND_ON},
      {{SKIP_START, "1" + forty_digits}, SOUND_OFF},  // 10^39 has 0 in its low 16 bits
      {{SKIP_START, "0", std::string(300, 'x'), "\xff\xfe\x80"}, SOUND_OFF},
      {{std::string(400, '\xe9')}, SOUND_ON},
  };
  for (const Case& c : cases) {
    // A fresh start shows the title and three introduction pages first.
    const bool fresh = c.args.empty() || c.args[0] != SKIP_START;
    std::vector<std::string> script;
    for (int page = 0; fresh && page < 4; ++page) script.insert(script.end(), {"wait", "tap enter"});
    script.insert(script.end(), {"wait", "shot menu", "tap 9"});
    const PcRunResult r = run_menu(c.args, script);
    ASSERT_EQ(r.exit_code, 0) << r.error_text;
    EXPECT_TRUE(sound_line_is(r, "menu", c.sound_line))
        << (c.args.empty() ? "" : c.args[0]) << " " << (c.args.size() > 1 ? c.args[1] : "");
    EXPECT_EQ(r.report["exit_status"].integer(), 0);
  }
}

TEST(MainMenu, EntryEightTogglesAndRedrawsTheSoundLine) {
  const PcRunResult r =
      run_menu({SKIP_START, "7"}, {"tap 8", "wait", "shot once", "tap 8", "wait", "shot twice", "tap 9"});
  ASSERT_EQ(r.exit_code, 0) << r.error_text;
  EXPECT_TRUE(sound_line_is(r, "once", SOUND_OFF));
  EXPECT_TRUE(sound_line_is(r, "twice", SOUND_ON));
}

TEST(MainMenu, OtherKeysAreIgnored) {
  const PcRunResult r =
      run_menu({SKIP_START, "1"}, {"wait", "shot before", "tap a", "tap enter", "tap f1", "tap f12", "tap esc",
                                   "tap kp_star", "tap numlock", "tap numlock", "wait", "shot after", "tap 9"});
  ASSERT_EQ(r.exit_code, 0) << r.error_text;
  // Nothing was drawn again: the same texts, all still on the screen.
  const test_support::Json before = r.shot("before");
  const test_support::Json after = r.shot("after");
  ASSERT_EQ(before["texts"].size(), after["texts"].size());
  for (size_t i = 0; i < after["texts"].size(); ++i) EXPECT_TRUE(after["texts"][i]["intact"].boolean);
  EXPECT_EQ(r.report["exit_status"].integer(), 0);
}

TEST(MainMenu, KeypadDigitsAndGreyCursorKeysSelect) {
  struct Case {
    std::vector<std::string> script;
    const char* sound_line;
  };
  const Case cases[] = {
      {{"tap kp8", "wait", "shot menu"}, SOUND_OFF},
      {{"tap up", "wait", "shot menu"}, SOUND_OFF},
      {{"press numlock", "release numlock", "tap kp8", "wait", "shot menu"}, SOUND_OFF},
  };
  for (const Case& c : cases) {
    std::vector<std::string> script = c.script;
    script.emplace_back("tap pgup");  // entry 9
    const PcRunResult r = run_menu({SKIP_START, "1"}, script);
    ASSERT_EQ(r.exit_code, 0) << r.error_text;
    EXPECT_TRUE(sound_line_is(r, "menu", c.sound_line)) << c.script[0];
    EXPECT_EQ(r.report["exit_status"].integer(), 0);
    EXPECT_EQ(r.report["video_mode"].text, "text");
  }
}

TEST(MainMenu, TheEntryActsOnlyAfterTheKeyIsReleased) {
  const PcRunResult r =
      run_menu({SKIP_START, "1"}, {"press 8", "wait", "shot held", "release 8", "wait", "shot released", "tap 9"});
  ASSERT_EQ(r.exit_code, 0) << r.error_text;
  const test_support::Json held = r.shot("held");
  EXPECT_TRUE(shows_text(held, "Release the key.", 20, 300, WHITE));
  EXPECT_TRUE(shows_text(held, SOUND_ON, 170, 155, YELLOW));
  const test_support::Json* prompt = find_text(held, "Press the number that represents your menu selection.");
  ASSERT_NE(prompt, nullptr);
  EXPECT_FALSE((*prompt)["intact"].boolean);  // painted over by the blue bar
  EXPECT_TRUE(sound_line_is(r, "released", SOUND_OFF));
}

// Without the program it hands over to, each entry that starts one comes
// back to the menu (entry 0 starts the lesson runner's course).
TEST(MainMenu, EntriesZeroToSixComeBackToTheMenu) {
  for (const char* entry : {"0", "1", "2", "3", "4", "5", "6"}) {
    const PcRunResult r = run_menu({SKIP_START, "0"}, {std::string("tap ") + entry, "wait", "shot back", "tap 9"});
    ASSERT_EQ(r.exit_code, 0) << r.error_text;
    const test_support::Json back = r.shot("back");
    EXPECT_TRUE(shows_text(back, SOUND_OFF, 170, 155, YELLOW)) << entry;
    EXPECT_EQ(find_text(back, "Please wait for disk access."), nullptr) << entry;
    EXPECT_EQ(r.report["exit_status"].integer(), 0);
  }
}

TEST(MainMenu, EntryNineEndsInTextMode) {
  const PcRunResult r = run_menu({SKIP_START, "1"}, {"tap 9"});
  ASSERT_EQ(r.exit_code, 0) << r.error_text;
  EXPECT_EQ(r.report["exit_status"].integer(), 0);
  EXPECT_FALSE(r.report["killed"].boolean);
  EXPECT_EQ(r.report["video_mode"].text, "text");
  EXPECT_EQ(r.report["handovers"].size(), 0u);
}

}  // namespace
