// The lesson runner on the real binaries: started from the menu and from
// kordex, guidance on the keyboard picture, each press judged and sounded,
// the results, the way back, and its refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/program_chain.h"
#include "tests/support/pc_run.h"
#include "tests/support/png_image.h"
#include "tests/support/screen_texts.h"

namespace {

using test_support::args_of;
using test_support::find_text;
using test_support::Json;
using test_support::PcRunResult;
using test_support::Png;
using test_support::read_png;
using test_support::run_pc;
using test_support::shows_text;
using test_support::WorkDir;

constexpr int GREEN = 2, RED = 4, BROWN = 6, WHITE = 15, LIGHT_CYAN = 11, YELLOW = 14;
const std::string SOUND_ON_LINE = "off during touch typing. Currently turned on.";

// A face pixel of a key on the lesson runner's screen, clear of its texts.
struct KeyPlace {
  const char* name;
  int x, y;
};
// clang-format off
const KeyPlace keys[] = {
  {"A", 90, 153},   {"S", 125, 153}, {"D", 160, 153}, {"F", 195, 153},
  {"G", 230, 153},  {"J", 300, 153}, {"K", 335, 153}, {"L", 370, 153},
  {";", 405, 153},  {"P", 397, 118}, {"1", 63, 83},   {"F1", 98, 38},
  {"Enter", 511, 118}, {"space", 153, 223}, {"Q", 82, 118},
};
// clang-format on

int colour_of(const Png& png, const std::string& key) {
  for (const KeyPlace& k : keys) {
    if (key == k.name) return png.at(k.x, k.y);
  }
  ADD_FAILURE() << "no place for key " << key;
  return -1;
}

// The lines below the keyboard: (y, text, colour) of each text there.
const Json* text_at(const Json& shot, int y) {
  for (const Json& t : shot["texts"].items) {
    if (t["y"].integer() == y && t["x"].integer() == 20) return &t;
  }
  return nullptr;
}

// Each character of a lesson, typed by the names pc-run knows.
std::vector<std::string> typing(const std::string& text) {
  std::vector<std::string> lines;
  for (const char c : text) {
    if (c >= 'A' && c <= 'Z') {
      lines.push_back("type " + std::string(1, static_cast<char>(c - 'A' + 'a')));
    } else if (c == ' ') {
      lines.push_back("tap space");
    } else {
      lines.push_back("type " + std::string(1, c));
    }
  }
  return lines;
}

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

PcRunResult run_lesson(const WorkDir& dir, const std::vector<std::string>& args,
                       const std::vector<std::string>& script) {
  dir.add_program("lesson");
  return run_pc(dir, "lesson", args, script);
}

TEST(Lesson, EntriesOneToThreeFromTheMenuAllRightAndBackToTheMenu) {
  const char* const lessons[] = {"ASDFJKL;LKJHGFDSA;AA;LS;ALSKDJFHG", "QWERUIPOERUEOWPYTQWOPOWPWPQRWIRYT",
                                 "ZXCVNM,.BVCBX,Z.\\.\\,XBVM\\,MXNZ"};
  const char* const headings[] = {"Practise using the Home Keys.", "Practise using the keys above the Home Keys.",
                                  "Practise using the keys below the Home Keys."};
  for (int entry = 1; entry <= 3; ++entry) {
    WorkDir dir;
    dir.add_program("nimotak");
    dir.add_program("lesson");
    const std::string lesson = lessons[entry - 1];
    std::vector<std::string> script = {"tap " + std::to_string(entry), "wait", "shot practice"};
    script = joined(script, typing(lesson));
    script = joined(script, {"wait", "shot results", "tap enter", "wait", "shot menu", "tap 9"});
    const PcRunResult r = run_pc(dir, "nimotak", {SKIP_START, "1"}, script);
    ASSERT_EQ(r.exit_code, 0) << r.error_text;
    const Json practice = r.shot("practice");
    EXPECT_TRUE(shows_text(practice, headings[entry - 1], 20, 262, YELLOW)) << entry;
    const Json* line = text_at(practice, 282);
    ASSERT_NE(line, nullptr);
    const std::string n = std::to_string(lesson.size());
    EXPECT_TRUE(
        shows_text(r.shot("results"), "Keys typed: " + n + "   Right: " + n + "   Accuracy: 100%", 20, 262, YELLOW))
        << entry;
    EXPECT_TRUE(shows_text(r.shot("results"), "No key missed. Well done!", 20, 288, YELLOW));
    const Json& h = r.report["handovers"];
    ASSERT_EQ(h.size(), 2u);
    EXPECT_TRUE(h[0]["started"].boolean);
    EXPECT_EQ(args_of(h[1]), (std::vector<std::string>{SKIP_START, "1"}));
    EXPECT_TRUE(shows_text(r.shot("menu"), SOUND_ON_LINE, 170, 155, YELLOW));
    EXPECT_EQ(r.report["tones"].size(), lesson.size() + 2);  // a beep a key, the menu's two clicks
  }
}

TEST(Lesson, WrongKeysAreEchoedRedAndLitRedOnTheResults) {
  WorkDir dir;
  dir.add_program("nimotak");
  const std::string lesson = "ASDFJKL;LKJHGFDSA;AA;LS;ALSKDJFHG";
  // Three wrong keys: G for the first A, Q for the first J, P for the
  // last G.
  std::string typed = lesson;
  typed[0] = 'G';
  typed[4] = 'Q';
  typed[32] = 'P';
  const PcRunResult r =
      run_lesson(dir, {LAUNCH_TOKEN, "1", lesson, "1"},
                 joined(typing(typed.substr(0, 32)), {"wait", "shot last", "type p", "wait", "shot results"}));
  ASSERT_EQ(r.exit_code, 0) << r.error_text;
  EXPECT_TRUE(shows_text(r.shot("results"), "Keys typed: 33   Right: 30   Accuracy: 91%", 20, 262, YELLOW));
  EXPECT_TRUE(shows_text(r.shot("results"), "The keys you missed are lit red: practise them.", 20, 288, YELLOW));
  // The echoes under the lesson line: green where right, red where wrong.
  const Json last = r.shot("last");
  for (const Json& t : last["texts"].items) {
    if (t["y"].integer() != 294) continue;
    const int i = (t["x"].integer() - 20) / 9;
    EXPECT_EQ(t["colour"].integer(), i == 0 || i == 4 ? RED : GREEN) << i;
    EXPECT_EQ(t["text"].text, std::string(1, typed[i])) << i;
  }
  // Missed: A, J and G red on the results keyboard; the other Home Keys
  // rest in brown, and a key typed wrong but not missed stays white.
  Png png;
  ASSERT_TRUE(read_png(r.shot_png("results"), png));
  for (const char* missed : {"A", "J", "G"}) EXPECT_EQ(colour_of(png, missed), RED) << missed;
  for (const char* home : {"S", "D", "F", "K", "L", ";"}) EXPECT_EQ(colour_of(png, home), BROWN) << home;
  EXPECT_EQ(colour_of(png, "Q"), WHITE);
  EXPECT_EQ(colour_of(png, "P"), WHITE);
  // Right keys beep high and short, wrong ones low and long.
  const Json& tones = r.report["tones"];
  ASSERT_EQ(tones.size(), 33u);
  for (size_t i = 0; i < 33; ++i) {
    const bool wrong = i == 0 || i == 4 || i == 32;
    EXPECT_EQ(tones[i]["hz"].integer(), wrong ? 220 : 550) << i;
    EXPECT_EQ(tones[i]["ms"].integer(), wrong ? 150 : 50) << i;
  }
}

TEST(Lesson, NextKeyLightCyanAndItsFingersHomeKeyYellow) {
  struct Case {
    std::string lesson;  // one key
    std::string key;     // its place on the picture
    std::string finger;  // the Home Key lit yellow, or "" for none
  };
  const Case cases[] = {
      {"A", "A", ""},  {";", ";", ""},     {"G", "G", "F"},     {"P", "P", ";"},        {"1", "1", "A"},
      {"Q", "Q", "A"}, {" ", "space", ""}, {"\xCC", "F1", "S"}, {"\xDF", "Enter", ";"},
  };
  const char* const home_keys[] = {"A", "S", "D", "F", "J", "K", "L", ";"};
  for (const Case& c : cases) {
    WorkDir dir;
    const PcRunResult r =
        run_lesson(dir, {LAUNCH_TOKEN, "1", c.lesson == " " ? "\xFF" : c.lesson, "0"}, {"wait", "shot guided"});
    ASSERT_EQ(r.exit_code, 0) << r.error_text;
    Png png;
    ASSERT_TRUE(read_png(r.shot_png("guided"), png));
    EXPECT_EQ(colour_of(png, c.key), LIGHT_CYAN) << c.key;
    for (const char* home : home_keys) {
      if (home == c.key) continue;
      EXPECT_EQ(colour_of(png, home), home == c.finger ? YELLOW : BROWN) << c.key << ": " << home;
    }
    EXPECT_TRUE(shows_text(r.shot("guided"), "Your own lesson.", 20, 262, YELLOW));
  }
}

TEST(Lesson, OwnLessonFromKordexWithSpacesAndSpecialKeys) {
  WorkDir dir;
  dir.add_program("nimotak");
  dir.add_program("kordex");
  dir.add_program("lesson");
  // 33 codes: letters, two spaces, Enter, F5 and Ctrl.
  const std::string lesson = std::string("ASDF JKL;") + "\xDF\xD0\xC8" + "QWERTY UIOPZXCVBNM,./";
  ASSERT_EQ(lesson.size(), 33u);
  dir.write_file("MINE.LES", lesson);
  std::vector<std::string> script = {"tap 5",     "tap enter", "type mine",    "tap enter",
                                     "tap enter", "wait",      "shot practice"};
  script = joined(script, typing("ASDF JKL;"));
  script = joined(script, {"tap enter", "tap f5", "tap lctrl"});
  script = joined(script, typing("QWERTY UIOPZXCVBNM,./"));
  script = joined(script, {"wait", "shot results", "tap enter", "wait", "tap 9"});
  const PcRunResult r = run_pc(dir, "nimotak", {SKIP_START, "0"}, script);
  ASSERT_EQ(r.exit_code, 0) << r.error_text;
  const Json practice = r.shot("practice");
  EXPECT_TRUE(shows_text(practice, "Your own lesson.", 20, 262, YELLOW));
  // The lesson line: the spaces as small dots, the special codes as their
  // glyphs.
  std::string shown;
  for (const Json& t : practice["texts"].items) {
    if (t["y"].integer() == 282) shown += t["text"].text;
  }
  std::string expected = lesson;
  for (char& c : expected) {
    if (c == ' ') c = '\xFA';
  }
  EXPECT_EQ(shown.substr(0, 33), expected);
  EXPECT_TRUE(shows_text(r.shot("results"), "Keys typed: 33   Right: 33   Accuracy: 100%", 20, 262, YELLOW));
  EXPECT_EQ(r.report["tones"].size(), 2u);  // sound off: only the menu's clicks
  const Json& h = r.report["handovers"];
  ASSERT_EQ(h.size(), 3u);
  EXPECT_EQ(h[1]["file"].text, LESSON_FILE);
  EXPECT_EQ(args_of(h[2]), (std::vector<std::string>{SKIP_START, "0"}));
}

TEST(Lesson, AHeldKeyCountsOnce) {
  WorkDir dir;
  const PcRunResult r =
      run_lesson(dir, {LAUNCH_TOKEN, "1", "AS", "1"},
                 {"press a", "sleep 100", "wait", "shot held", "release a", "type s", "wait", "shot results"});
  ASSERT_EQ(r.exit_code, 0) << r.error_text;
  EXPECT_TRUE(shows_text(r.shot("results"), "Keys typed: 2   Right: 2   Accuracy: 100%", 20, 262, YELLOW));
  EXPECT_EQ(r.report["tones"].size(), 2u);
}

TEST(Lesson, NothingToPractiseAndAFailedWayBack) {
  WorkDir dir;
  const PcRunResult r = run_lesson(dir, {LAUNCH_TOKEN, "1", "", "7"}, {"wait", "shot empty", "tap enter"});
  ASSERT_EQ(r.exit_code, 0) << r.error_text;
  EXPECT_TRUE(shows_text(r.shot("empty"), "This lesson has no keys to practise.", 20, 50, YELLOW));
  const Json& h = r.report["handovers"];
  ASSERT_EQ(h.size(), 1u);
  EXPECT_EQ(args_of(h[0]), (std::vector<std::string>{SKIP_START, "7"}));
  EXPECT_FALSE(h[0]["started"].boolean);  // no nimotak here: the program ends
  EXPECT_EQ(r.report["exit_status"].integer(), 1);
}

TEST(Lesson, RefusesWithoutItsArgumentsInTextMode) {
  const std::string token = LAUNCH_TOKEN;
  const std::vector<std::vector<std::string>> cases = {
      {},
      {token},
      {token, "1"},
      {token, "1", "ASDF"},
      {"WRONG", "1", "ASDF", "1"},
      {"ntkzr", "1", "ASDF", "1"},
      {token, "1", std::string(64, 'A'), "1"},
      {token, "1", "ASDF", std::string(64, '1')},
  };
  for (const auto& args : cases) {
    WorkDir dir;
    const PcRunResult r = run_lesson(dir, args, {});
    ASSERT_EQ(r.exit_code, 0) << r.error_text;
    EXPECT_EQ(r.report["stdout"].text, "\n\nlesson.exe should only be used via Nimo Tak program :-\"nimotak.exe\".\n\n")
        << args.size();
    EXPECT_EQ(r.report["video_mode"].text, "text");
    EXPECT_EQ(r.report["exit_status"].integer(), 1);
    EXPECT_EQ(r.report["handovers"].size(), 0u);
  }
}

}  // namespace
