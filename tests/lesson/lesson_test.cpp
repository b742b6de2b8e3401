// The lesson runner on the real binaries: started from the menu and from
// kordex, guidance on the keyboard picture, each press judged and sounded,
// a missed key typed again, stray modifiers, leaving with Esc, the results,
// the way back, and its refusals.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "pc/graphics/bgi.h"
#include "shared/program_chain.h"
#include "tests/support/pc_run.h"
#include "tests/support/png_image.h"
#include "tests/support/screen_texts.h"

namespace {

using test_support::args_of;
using test_support::find_text;
using test_support::joined;
using test_support::Json;
using test_support::PcRunResult;
using test_support::Png;
using test_support::read_png;
using test_support::run_pc;
using test_support::shows_text;
using test_support::typing;
using test_support::WorkDir;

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

// The typed line under the lesson line: each cell's glyph and colour, as
// intact on the screen.
struct Cell {
  std::string text;
  int colour;
};
std::vector<Cell> typed_line(const Json& shot) {
  std::vector<Cell> cells;
  for (const Json& t : shot["texts"].items) {
    if (t["y"].integer() != 294 || !t["intact"].boolean) continue;
    const size_t i = static_cast<size_t>((t["x"].integer() - 20) / 9);
    if (cells.size() <= i) cells.resize(i + 1);
    cells[i] = {t["text"].text, static_cast<int>(t["colour"].integer())};
  }
  return cells;
}

// "Key 12 of 33", right-aligned at the end of the heading line.
bool shows_position(const Json& shot, int place, int length) {
  const std::string text = "Key " + std::to_string(place) + " of " + std::to_string(length);
  return shows_text(shot, text, 620 - 8 * static_cast<int>(text.size()), 262, YELLOW);
}

// The first line of the results.
std::string results_line(int done, int length, bool stopped, int right_first_time, int accuracy) {
  return "Keys done: " + std::to_string(done) + " of " + std::to_string(length) + (stopped ? " (stopped)" : "") +
         "   Right at the first try: " + std::to_string(right_first_time) + "   Accuracy: " + std::to_string(accuracy) +
         "%";
}

// The text at (20, y) of a shot that begins with prefix, or "".
std::string line_starting(const Json& shot, int y, const std::string& prefix) {
  const Json* t = text_at(shot, y);
  if (t == nullptr || (*t)["text"].text.compare(0, prefix.size(), prefix) != 0) return "";
  return (*t)["text"].text;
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
    script = joined(script, {"wait", "shot results", "tap enter", "wait", "tap enter", "wait", "shot menu", "tap 9"});
    const PcRunResult r = run_pc(dir, "nimotak", {SKIP_START, "1"}, script);
    ASSERT_EQ(r.exit_code, 0) << r.error_text;
    const Json practice = r.shot("practice");
    EXPECT_TRUE(shows_text(practice, headings[entry - 1], 20, 262, YELLOW)) << entry;
    const Json* line = text_at(practice, 282);
    ASSERT_NE(line, nullptr);
    const int n = static_cast<int>(lesson.size());
    EXPECT_TRUE(shows_position(practice, 1, n)) << entry;
    EXPECT_TRUE(shows_text(practice, "Hold Esc to stop.", 20, 310, LIGHTGRAY));
    EXPECT_TRUE(shows_text(r.shot("results"), results_line(n, n, false, n, 100), 20, 262, YELLOW)) << entry;
    EXPECT_NE(line_starting(r.shot("results"), 272, "Wrong presses: 0   Time: "), "") << entry;
    const Json& h = r.report["handovers"];
    ASSERT_EQ(h.size(), 2u);
    EXPECT_TRUE(h[0]["started"].boolean);
    EXPECT_EQ(args_of(h[1]), (std::vector<std::string>{SKIP_START, "1"}));
    EXPECT_TRUE(shows_text(r.shot("menu"), SOUND_ON_LINE, 170, 155, YELLOW));
    EXPECT_EQ(r.report["tones"].size(), lesson.size() + 2);  // a beep a key, the menu's two clicks
  }
}

TEST(Lesson, AMissedKeyStaysTheTargetUntilTypedRight) {
  WorkDir dir;
  const std::string lesson = "ASDFJKL;LKJHGFDSA;AA;LS;ALSKDJFHG";
  // Three keys missed: G for the first A, Q for the first J, P for the
  // last G; each then typed right.
  std::vector<std::string> script = {"type g", "wait", "shot missed", "type a"};
  script = joined(script, typing("SDF"));
  script = joined(script, {"type q", "type j"});
  script = joined(script, typing(lesson.substr(5, 27)));
  script = joined(script, {"type p", "wait", "shot last", "type g", "wait", "shot results"});
  const PcRunResult r = run_lesson(dir, {LAUNCH_TOKEN, "1", lesson, "1"}, script);
  ASSERT_EQ(r.exit_code, 0) << r.error_text;

  // After the wrong G the target is still A: light cyan on the picture and
  // in the lesson line, G echoed red under it, the position unchanged.
  const Json missed = r.shot("missed");
  Png png;
  ASSERT_TRUE(read_png(r.shot_png("missed"), png));
  EXPECT_EQ(colour_of(png, "A"), LIGHTCYAN);
  EXPECT_TRUE(shows_text(missed, "A", 20, 282, LIGHTCYAN));
  EXPECT_TRUE(shows_text(missed, "G", 20, 294, RED));
  EXPECT_TRUE(shows_position(missed, 1, 33));

  // The typed line: the lesson's keys, green where right at the first try,
  // light red where they needed more; P red under the last G, not yet typed.
  const std::vector<Cell> cells = typed_line(r.shot("last"));
  ASSERT_EQ(cells.size(), 33u);
  for (size_t i = 0; i < 32; ++i) {
    EXPECT_EQ(cells[i].text, std::string(1, lesson[i])) << i;
    EXPECT_EQ(cells[i].colour, i == 0 || i == 4 ? LIGHTRED : GREEN) << i;
  }
  EXPECT_EQ(cells[32].text, "P");
  EXPECT_EQ(cells[32].colour, RED);
  EXPECT_TRUE(shows_position(r.shot("last"), 33, 33));

  const Json results = r.shot("results");
  EXPECT_TRUE(shows_text(results, results_line(33, 33, false, 30, 91), 20, 262, YELLOW));
  EXPECT_NE(line_starting(results, 272, "Wrong presses: 3   Time: "), "");
  // Missed: A, J and G red on the results keyboard; the other Home Keys
  // rest in brown, and the keys typed wrong but not missed stay white.
  ASSERT_TRUE(read_png(r.shot_png("results"), png));
  for (const char* key : {"A", "J", "G"}) EXPECT_EQ(colour_of(png, key), RED) << key;
  for (const char* home : {"S", "D", "F", "K", "L", ";"}) EXPECT_NE(colour_of(png, home), RED) << home;
  EXPECT_EQ(colour_of(png, "Q"), WHITE);
  EXPECT_EQ(colour_of(png, "P"), WHITE);
  // Right keys beep high and short, wrong ones low and long: 36 presses.
  const Json& tones = r.report["tones"];
  ASSERT_EQ(tones.size(), 36u);
  for (size_t i = 0; i < 36; ++i) {
    const bool wrong = i == 0 || i == 5 || i == 34;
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
    EXPECT_EQ(colour_of(png, c.key), LIGHTCYAN) << c.key;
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
  script = joined(script, {"wait", "shot results", "tap enter", "wait", "tap enter", "wait", "tap 9"});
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
  EXPECT_TRUE(shows_text(r.shot("results"), results_line(33, 33, false, 33, 100), 20, 262, YELLOW));
  EXPECT_EQ(r.report["tones"].size(), 2u);  // sound off: only the menu's clicks
  const Json& h = r.report["handovers"];
  ASSERT_EQ(h.size(), 3u);
  EXPECT_EQ(h[1]["file"].text, LESSON_FILE);
  EXPECT_EQ(args_of(h[2]), (std::vector<std::string>{SKIP_START, "0"}));
}

// A key held down counts once, its repeated make codes too, and the last
// key held on keeps the results back until it is let go.
TEST(Lesson, AHeldKeyCountsOnceAndTheLastKeyIsLetGoFirst) {
  WorkDir dir;
  const PcRunResult r = run_lesson(
      dir, {LAUNCH_TOKEN, "1", "AS", "1"},
      {"press a", "byte 1e", "byte 1e", "sleep 100", "wait", "shot held", "release a", "press s", "byte 1f",
       "sleep 100", "wait", "shot last-held", "release s", "wait", "shot results", "tap enter", "wait", "tap enter"});
  ASSERT_EQ(r.exit_code, 0) << r.error_text;
  EXPECT_TRUE(shows_position(r.shot("held"), 2, 2));
  EXPECT_TRUE(shows_text(r.shot("last-held"), "Hold Esc to stop.", 20, 310, LIGHTGRAY));
  EXPECT_TRUE(shows_text(r.shot("results"), results_line(2, 2, false, 2, 100), 20, 262, YELLOW));
  EXPECT_EQ(r.report["tones"].size(), 2u);
  EXPECT_EQ(r.report["handovers"].size(), 1u);
}

// Shift held while a letter is typed: the letter counts, Shift is neither
// right nor wrong, and it shows pressed only while held.
TEST(Lesson, AStrayShiftIsNotJudged) {
  WorkDir dir;
  const PcRunResult r =
      run_lesson(dir, {LAUNCH_TOKEN, "1", "AS", "1"},
                 {"press lshift", "sleep 50", "wait", "shot shift", "type a", "wait", "release lshift", "tap rshift",
                  "tap capslock", "tap lctrl", "tap lalt", "wait", "shot typed", "type s", "wait", "shot results"});
  ASSERT_EQ(r.exit_code, 0) << r.error_text;
  Png png;
  ASSERT_TRUE(read_png(r.shot_png("shift"), png));
  // The left Shift key's top-left bevel: gone while pressed, white at rest;
  // its face keeps its dark grey.
  EXPECT_EQ(png.at(22, 186), BLACK);
  EXPECT_EQ(png.at(40, 190), DARKGRAY);
  EXPECT_EQ(colour_of(png, "A"), LIGHTCYAN);
  ASSERT_TRUE(read_png(r.shot_png("typed"), png));
  EXPECT_EQ(png.at(22, 186), WHITE);
  const std::vector<Cell> cells = typed_line(r.shot("typed"));
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells[0].text, "A");
  EXPECT_EQ(cells[0].colour, GREEN);
  EXPECT_TRUE(shows_position(r.shot("typed"), 2, 2));
  EXPECT_TRUE(shows_text(r.shot("results"), results_line(2, 2, false, 2, 100), 20, 262, YELLOW));
  EXPECT_NE(line_starting(r.shot("results"), 272, "Wrong presses: 0"), "");
  const Json& tones = r.report["tones"];
  ASSERT_EQ(tones.size(), 2u);
  for (const Json& t : tones.items) EXPECT_EQ(t["hz"].integer(), 550);
}

// Esc and Shift in a lesson are targets like any key: Esc counts at once,
// and while Shift is the target, Ctrl is a wrong key.
TEST(Lesson, EscAndShiftAsLessonKeysAreJudged) {
  WorkDir dir;
  const std::string lesson = std::string("A") + "\xDC" + "\xC9" + "S";
  const PcRunResult r = run_lesson(
      dir, {LAUNCH_TOKEN, "1", lesson, "1"},
      {"type a", "tap esc", "tap lctrl", "wait", "shot ctrl", "tap lshift", "type s", "wait", "shot results"});
  ASSERT_EQ(r.exit_code, 0) << r.error_text;
  EXPECT_TRUE(shows_text(r.shot("ctrl"), "\xC8", 38, 294, RED));
  EXPECT_TRUE(shows_position(r.shot("ctrl"), 3, 4));
  EXPECT_TRUE(shows_text(r.shot("results"), results_line(4, 4, false, 3, 75), 20, 262, YELLOW));
  const Json& tones = r.report["tones"];
  ASSERT_EQ(tones.size(), 5u);
  const int hz[] = {550, 550, 220, 550, 550};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(tones[i]["hz"].integer(), hz[i]) << i;
}

// Esc held 1.5 s leaves the lesson: after 5 keys the results of those 5
// come up (Esc still held there, Enter still goes back); at the first key
// the menu comes back at once.
TEST(Lesson, HoldingEscLeaves) {
  const std::string lesson = "ASDFJKL;LKJHGFDSA;AA;LS;ALSKDJFHG";
  {
    WorkDir dir;
    std::vector<std::string> script = typing("ASDFJ");
    script = joined(script, {"press esc", "sleep 700", "shot holding", "sleep 1000", "wait", "shot results",
                             "tap enter", "release esc", "wait", "tap enter"});
    const PcRunResult r = run_lesson(dir, {LAUNCH_TOKEN, "1", lesson, "1"}, script);
    ASSERT_EQ(r.exit_code, 0) << r.error_text;
    EXPECT_TRUE(shows_position(r.shot("holding"), 6, 33));
    EXPECT_TRUE(shows_text(r.shot("results"), results_line(5, 33, true, 5, 100), 20, 262, YELLOW));
    EXPECT_EQ(r.report["tones"].size(), 5u);
    const Json& h = r.report["handovers"];
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(args_of(h[0]), (std::vector<std::string>{SKIP_START, "1"}));
  }
  {
    WorkDir dir;
    dir.add_program("nimotak");
    const PcRunResult r = run_lesson(dir, {LAUNCH_TOKEN, "1", lesson, "1"},
                                     {"press esc", "sleep 1700", "wait", "shot menu", "release esc", "tap 9"});
    ASSERT_EQ(r.exit_code, 0) << r.error_text;
    EXPECT_TRUE(shows_text(r.shot("menu"), SOUND_ON_LINE, 170, 155, YELLOW));
    EXPECT_EQ(r.report["handovers"].size(), 1u);
    EXPECT_EQ(r.report["tones"].size(), 1u);  // the menu's click only
  }
}

// The results light every missed key red (with the missed mark) and a slow
// one magenta, with a line that says what the colours mean.
TEST(Lesson, ResultsShowMissedAndSlowKeys) {
  WorkDir dir;
  // G for the first A: A missed. K comes long after J: slow.
  std::vector<std::string> script = {"type g"};
  script = joined(script, typing("ASDFJ"));
  script = joined(script, {"sleep 800"});
  script = joined(script, typing("KL;"));
  script = joined(script, {"wait", "shot results"});
  const PcRunResult r = run_lesson(dir, {LAUNCH_TOKEN, "1", "ASDFJKL;", "1"}, script);
  ASSERT_EQ(r.exit_code, 0) << r.error_text;
  const Json results = r.shot("results");
  EXPECT_TRUE(shows_text(results, results_line(8, 8, false, 7, 88), 20, 262, YELLOW));
  Png png;
  ASSERT_TRUE(read_png(r.shot_png("results"), png));
  EXPECT_EQ(colour_of(png, "A"), RED);
  EXPECT_EQ(colour_of(png, "K"), MAGENTA);
  EXPECT_EQ(colour_of(png, "G"), WHITE);  // typed wrong, not in the lesson
  EXPECT_EQ(png.at(21, 304), RED) << "the legend's block, under its missed mark";
  EXPECT_TRUE(shows_text(results, "missed at least once", 36, 298, YELLOW));
  const Json* slow = find_text(results, "slow: over 1.5 times your usual time");
  ASSERT_NE(slow, nullptr);
  EXPECT_EQ((*slow)["y"].integer(), 298);
  EXPECT_TRUE(shows_text(results, "\xDB", (*slow)["x"].integer() - 16, 298, MAGENTA));
}

// Four gaps of at least 250 ms between five keys: the time says 1.0 s or
// more, and the speed line is the four keys after the first over that time
// (a word is five keys), within the tenth of a second the time shows.
TEST(Lesson, TheSpeedFollowsThePaceOfTheTyping) {
  WorkDir dir;
  std::vector<std::string> script = typing("A");
  for (const char* key : {"S", "D", "F", "J"}) script = joined(joined(script, {"sleep 250"}), typing(key));
  script = joined(script, {"wait", "shot results"});
  const PcRunResult r = run_lesson(dir, {LAUNCH_TOKEN, "1", "ASDFJ", "1"}, script);
  ASSERT_EQ(r.exit_code, 0) << r.error_text;
  const Json results = r.shot("results");
  int seconds = -1, tenths = -1, keys = -1, words = -1;
  ASSERT_EQ(std::sscanf(line_starting(results, 272, "Wrong presses: 0").c_str(),
                        "Wrong presses: 0   Time: %d.%d seconds", &seconds, &tenths),
            2);
  ASSERT_EQ(std::sscanf(line_starting(results, 282, "Speed: ").c_str(), "Speed: %d keys a minute, %d words a minute",
                        &keys, &words),
            2);
  const int shortest_ms = seconds * 1000 + tenths * 100;
  EXPECT_GE(shortest_ms, 1000);
  const int longest_ms = shortest_ms + 99;
  // Four keys over ms, rounded, as a minute's worth.
  const auto per_minute = [](int ms) { return (4 * 60000 + ms / 2) / ms; };
  const std::string time = std::to_string(seconds) + "." + std::to_string(tenths) + " s";
  EXPECT_GE(keys, per_minute(longest_ms)) << time;
  EXPECT_LE(keys, per_minute(shortest_ms)) << time;
  EXPECT_GE(words, per_minute(5 * longest_ms)) << time;
  EXPECT_LE(words, per_minute(5 * shortest_ms)) << time;
}

// Lessons of 1 and 63 keys; key codes that no key gives, named and left
// out like keys of another keyboard; bytes of no key (Num Lock, a lone
// 0xE0, a release of nothing) not counted.
TEST(Lesson, OddLessonsAndBytes) {
  {
    WorkDir dir;
    const PcRunResult r =
        run_lesson(dir, {LAUNCH_TOKEN, "1", "A", "0"}, {"wait", "shot one", "type a", "wait", "shot results"});
    ASSERT_EQ(r.exit_code, 0) << r.error_text;
    EXPECT_TRUE(shows_position(r.shot("one"), 1, 1));
    EXPECT_TRUE(shows_text(r.shot("results"), results_line(1, 1, false, 1, 100), 20, 262, YELLOW));
    EXPECT_TRUE(shows_text(r.shot("results"), "Speed: 0 keys a minute, 0 words a minute", 20, 282, YELLOW));
  }
  {
    WorkDir dir;
    std::string lesson;
    for (int i = 0; i < 63; ++i) lesson += "ASDFJKL;G"[i % 9];
    const PcRunResult r =
        run_lesson(dir, {LAUNCH_TOKEN, "1", lesson, "0"},
                   joined(typing(lesson), {"wait", "shot results", "tap enter", "wait", "tap enter"}));
    ASSERT_EQ(r.exit_code, 0) << r.error_text;
    EXPECT_TRUE(shows_text(r.shot("results"), results_line(63, 63, false, 63, 100), 20, 262, YELLOW));
    EXPECT_EQ(r.report["handovers"].size(), 1u);
  }
  {
    WorkDir dir;
    const std::string lesson = std::string("A") + "\x01" + "a" + "\xFE";
    const PcRunResult r =
        run_lesson(dir, {LAUNCH_TOKEN, "1", lesson, "1"},
                   {"wait", "shot notice", "tap enter", "wait", "shot practice", "byte 45", "byte c5", "byte e0",
                    "byte ff", "byte 7f", "type a", "wait", "shot results", "tap enter", "wait", "tap enter"});
    ASSERT_EQ(r.exit_code, 0) << r.error_text;
    EXPECT_TRUE(
        shows_text(r.shot("notice"), "This lesson has keys your keyboard lacks: code 1 a code 254", 20, 50, YELLOW));
    EXPECT_TRUE(shows_position(r.shot("practice"), 1, 1));
    EXPECT_TRUE(shows_text(r.shot("results"), results_line(1, 1, false, 1, 100), 20, 262, YELLOW));
    EXPECT_EQ(r.report["tones"].size(), 1u);
    EXPECT_EQ(r.report["handovers"].size(), 1u);
  }
}

// A lesson file written by another program in lower case, through kordex's
// use mode: its letters are codes no key gives, named on the notice and
// left out, so the practice holds its four ";" and ends.
TEST(Lesson, ALessonFileOfCodesNoKeyGivesIsNamedAndLeftOut) {
  WorkDir dir({"kordex", "lesson", "nimotak"});
  const std::string lesson = "asdfjkl;asdfjkl;asdfjkl;asdfjkl;a";
  ASSERT_EQ(lesson.size(), 33u);
  dir.write_file("LOWER.LES", lesson);
  std::vector<std::string> script = {"wait", "tap enter",   "type lower", "tap enter", "tap enter",
                                     "wait", "shot notice", "tap enter",  "wait",      "shot practice"};
  script = joined(script, typing(";;;;"));
  script = joined(script, {"wait", "shot results", "tap enter", "wait", "tap enter", "wait", "tap 9"});
  const PcRunResult r = run_pc(dir, "kordex", {LAUNCH_TOKEN, MODE_USE, "0"}, script, 20);
  ASSERT_EQ(r.exit_code, 0) << r.error_text;
  EXPECT_TRUE(shows_text(r.shot("notice"), "This lesson has keys your keyboard lacks: a s d f j k l", 20, 50, YELLOW));
  EXPECT_TRUE(shows_text(r.shot("notice"), "They are left out of this practice.", 20, 65, YELLOW));
  EXPECT_TRUE(shows_position(r.shot("practice"), 1, 4));
  EXPECT_TRUE(shows_text(r.shot("results"), results_line(4, 4, false, 4, 100), 20, 262, YELLOW));
  EXPECT_EQ(test_support::read_file(dir.file("LOWER.LES")), lesson);
}

// Esc held after 8 keys and 16 wrong presses at the 9th: the results say
// stopped, count the 9th key as tried (8 of 9 right at the first try), and
// light only the key missed red; the progress page says stopped, draws the
// attempt hollow, and takes neither the before nor the best from it,
// though it was the faster; D makes a drill of the key stopped at.
TEST(Lesson, AStoppedAttemptsFiguresAreHonest) {
  WorkDir dir({"lesson"});
  const std::string lesson = "ASDFJKL;GHASDFJKL;GHASDFJKL;GHASD";
  ASSERT_EQ(lesson.size(), 33u);
  std::vector<std::string> first = {"wait"};
  for (const char k : lesson) first = joined(first, joined({"sleep 150"}, typing(std::string(1, k))));
  first = joined(first, {"wait", "tap enter", "wait", "tap enter"});
  ASSERT_EQ(run_pc(dir, "lesson", {LAUNCH_TOKEN, "1", lesson, "0"}, first, 30).exit_code, 0);

  std::vector<std::string> second = joined({"wait"}, typing(lesson.substr(0, 8)));
  for (int i = 0; i < 16; ++i) second.emplace_back(i % 2 == 0 ? "type q" : "type w");
  second =
      joined(second, {"press esc", "sleep 1700", "wait", "shot results", "release esc", "tap enter", "wait",
                      "shot page", "type d", "wait", "shot drill", "press esc", "sleep 1700", "wait", "release esc"});
  const PcRunResult r = run_pc(dir, "lesson", {LAUNCH_TOKEN, "1", lesson, "0"}, second, 30);
  ASSERT_EQ(r.exit_code, 0) << r.error_text;
  const Json results = r.shot("results");
  EXPECT_TRUE(shows_text(results, results_line(8, 33, true, 8, 89), 20, 262, YELLOW));
  EXPECT_NE(line_starting(results, 272, "Wrong presses: 16   Time: "), "");
  Png png;
  ASSERT_TRUE(read_png(r.shot_png("results"), png));
  EXPECT_EQ(colour_of(png, "G"), RED) << "the 9th key, missed";
  for (const char* typed_right : {"A", "S", "D", "F", "J", "K", "L", ";"}) {
    EXPECT_NE(colour_of(png, typed_right), RED) << typed_right;
  }

  const Json page = r.shot("page");
  int now_keys = -1, before_keys = -1, best_keys = -1, now_accuracy = -1;
  ASSERT_EQ(std::sscanf(line_starting(page, 180, "Stopped this time: ").c_str(),
                        "Stopped this time: %d keys a minute, %d%% right at the first try.", &now_keys, &now_accuracy),
            2)
      << line_starting(page, 180, "");
  EXPECT_EQ(now_accuracy, 89);
  ASSERT_EQ(
      std::sscanf(line_starting(page, 190, "Before: ").c_str(),
                  "Before: %d keys a minute, 100%%.   Best here: %d keys a minute, 100%%.", &before_keys, &best_keys),
      2)
      << line_starting(page, 190, "");
  EXPECT_EQ(best_keys, before_keys) << "the first attempt, the only finished one";
  EXPECT_GT(now_keys, best_keys) << "the stopped attempt was the faster";
  EXPECT_TRUE(shows_text(page, "hollow: stopped with Esc", 224, 38, LIGHTCYAN));
  // The newest bar hollow: its outline white, its inside the background.
  ASSERT_TRUE(read_png(r.shot_png("page"), png));
  EXPECT_EQ(png.at(543, 160), WHITE);
  EXPECT_EQ(png.at(551, 160), BLUE);
  EXPECT_EQ(png.at(526, 160), LIGHTCYAN) << "the finished attempt's bar, filled";
  // The key stopped at, missed 16 times, is the weak key of the drill.
  EXPECT_TRUE(shows_text(r.shot("drill"), "Drill: your weak keys G", 20, 262, YELLOW));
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
