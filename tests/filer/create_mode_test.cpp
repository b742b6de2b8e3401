// The create mode end to end on the real kordex: 33 keys of every kind
// composed, echoed, sounded, named and saved, then the menu again.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pc/graphics/bgi.h"
#include "shared/program_chain.h"
#include "tests/support/direct_run.h"
#include "tests/support/pc_run.h"
#include "tests/support/png_image.h"
#include "tests/support/screen_texts.h"

namespace {

namespace fs = std::filesystem;
using test_support::args_of;
using test_support::Json;
using test_support::PcRunResult;
using test_support::Png;
using test_support::read_file;
using test_support::read_png;
using test_support::run_pc;
using test_support::WorkDir;

struct TypedKey {
  const char* key;  // pc-run's name of the key
  char code;        // the code the lesson stores
};

// The first key has no key on the picture: nothing is lit, and still its
// echo is one 8x8 cell like all the others.
// clang-format off
const TypedKey typed_keys[] = {
  {"kp_star", '*'},   {"esc", '\xDC'},    {"backspace", '\xDD'}, {"lshift", '\xC9'}, {"rshift", '\xD9'},
  {"lctrl", '\xC8'}, {"ralt", '\xCA'},   {"capslock", '\xCB'},  {"f1", '\xCC'},     {"f5", '\xD0'},
  {"f10", '\xD5'},   {"f12", '\xD7'},    {"space", ' '},        {"kp5", '5'},       {"up", '8'},
  {"rctrl", '\xC8'}, {"tab", '\xDE'},    {"a", 'A'},            {"1", '1'},         {"semicolon", ';'},
  {"grave", '`'},    {"equals", '='},    {"3", '3'},            {"kp_slash", '/'},  {"backslash", '\\'},
  {"hash", '#'},     {"enter", '\xDF'},   {"q", 'Q'},            {"kp_minus", '-'},  {"lalt", '\xCA'},
  {"f11", '\xD6'},   {"m", 'M'},         {"period", '.'},
};
// clang-format on

struct CreateRun {
  PcRunResult r;
  std::string lesson_file;
  Png before, typed;
};

CreateRun run_create(const std::string& sound_text) {
  WorkDir dir({"kordex", "nimotak"});
  std::vector<std::string> script = {"wait", "shot before"};
  for (const TypedKey& k : typed_keys) script.push_back(std::string("tap ") + k.key);
  for (const char* line : {"wait", "shot typed", "tap enter", "wait", "tap enter", "type new", "tap enter", "tap enter",
                           "wait", "tap 9"}) {
    script.emplace_back(line);
  }
  CreateRun run;
  run.r = run_pc(dir, "kordex", {LAUNCH_TOKEN, MODE_CREATE, sound_text}, script, 30);
  run.lesson_file = read_file(dir.file("NEW.LES"));
  read_png(run.r.shot_png("before"), run.before);
  read_png(run.r.shot_png("typed"), run.typed);
  return run;
}

TEST(CreateMode, ThirtyThreeKeysOfEveryKindAreSavedAsTheirCodes) {
  const CreateRun run = run_create("7");
  ASSERT_EQ(run.r.exit_code, 0) << run.r.error_text;
  std::string expected;
  for (const TypedKey& k : typed_keys) expected += k.code;
  ASSERT_EQ(expected.size(), 33u);
  EXPECT_EQ(run.lesson_file, expected);

  // The echo: one green 8x8 cell a key from x = 21 to 277 on y = 310.
  const Json typed_shot = run.r.shot("typed");
  std::vector<const Json*> echoes;
  for (const Json& t : typed_shot["texts"].items) {
    if (t["y"].integer() == 310 && t["colour"].integer() == 2) echoes.push_back(&t);
  }
  ASSERT_EQ(echoes.size(), 33u);
  for (size_t n = 0; n < echoes.size(); ++n) {
    EXPECT_EQ((*echoes[n])["x"].integer(), 21 + 8 * static_cast<int>(n));
    EXPECT_EQ((*echoes[n])["text"].text, std::string(1, expected[n])) << n;
    EXPECT_EQ((*echoes[n])["font"].integer(), 0) << n;
    EXPECT_EQ((*echoes[n])["size"].integer(), 1) << n;
  }

  // Every key idle again: the keyboard as it was shown before the first key.
  ASSERT_EQ(run.typed.width, 640u);
  ASSERT_EQ(run.before.width, 640u);
  for (int y = 25; y <= 255; ++y) {
    for (int x = 10; x <= 615; ++x) ASSERT_EQ(run.typed.at(x, y), run.before.at(x, y)) << x << "," << y;
  }

  // The click, then one 550 Hz tone of 50 ms a key; nimotak's click follows.
  const Json& tones = run.r.report["tones"];
  ASSERT_EQ(tones.size(), 35u);
  for (size_t i = 1; i <= 33; ++i) {
    EXPECT_EQ(tones[i]["hz"].integer(), 550);
    EXPECT_EQ(tones[i]["ms"].integer(), 50);
  }
  EXPECT_EQ(tones[0]["hz"].integer(), 50000);
  EXPECT_EQ(tones[34]["hz"].integer(), 50000);

  const Json& h = run.r.report["handovers"];
  ASSERT_EQ(h.size(), 1u);
  EXPECT_EQ(args_of(h[0]), (std::vector<std::string>{SKIP_START, "7"}));
  EXPECT_EQ(run.r.report["exit_status"].integer(), 0);  // nimotak's entry 9
  EXPECT_EQ(run.r.report["bios_flags"].integer() & 0x40, 0);
}

TEST(CreateMode, SoundSettingZeroComposesSilently) {
  for (const char* sound : {"0", "off"}) {
    const CreateRun run = run_create(sound);
    ASSERT_EQ(run.r.exit_code, 0) << run.r.error_text;
    EXPECT_EQ(run.lesson_file.size(), 33u) << sound;
    const Json& tones = run.r.report["tones"];
    ASSERT_EQ(tones.size(), 2u) << sound;  // the two programs' clicks
    EXPECT_EQ(tones[0]["hz"].integer(), 50000);
    EXPECT_EQ(tones[1]["hz"].integer(), 50000);
    EXPECT_EQ(args_of(run.r.report["handovers"][0]), (std::vector<std::string>{SKIP_START, sound}));
  }
}

// A key counts once for each press, however long it is held: the port
// holds its make code all the while, and after a moment the keyboard sends
// that make code again and again (typematic, here every 30 ms after 250 ms),
// as the window does. Pressed again after its release, it counts again.
TEST(CreateMode, AKeyCountsOnceForEachPressHoweverLongItIsHeld) {
  struct Hold {
    const char* key;
    int ms;     // how long it is held
    char code;  // what the lesson stores, once
  };
  const Hold holds[] = {{"a", 30, 'A'},
                        {"s", 100, 'S'},
                        {"d", 400, 'D'},
                        {"lshift", 400, '\xC9'},
                        {"enter", 100, '\xDF'},
                        {"esc", 400, '\xDC'},
                        {"backspace", 100, '\xDD'},
                        {"rctrl", 400, '\xC8'},
                        {"f", 30, 'F'},
                        {"f", 400, 'F'}};
  constexpr int TYPEMATIC_DELAY_MS = 250;
  constexpr int TYPEMATIC_EVERY_MS = 30;
  WorkDir dir({"kordex", "nimotak"});
  std::vector<std::string> script = {"wait"};
  std::string expected;
  for (const Hold& h : holds) {
    const std::string key = h.key;
    script.push_back("press " + key);
    int held_ms = h.ms < TYPEMATIC_DELAY_MS ? h.ms : TYPEMATIC_DELAY_MS;
    script.push_back("sleep " + std::to_string(held_ms));
    for (; held_ms + TYPEMATIC_EVERY_MS <= h.ms; held_ms += TYPEMATIC_EVERY_MS) {
      script.push_back("press " + key);  // the repeated make code
      script.push_back("sleep " + std::to_string(TYPEMATIC_EVERY_MS));
    }
    script.push_back("release " + key);
    expected += h.code;
  }
  while (expected.size() < 33) {
    script.emplace_back("tap b");
    expected += 'B';
  }
  for (const char* line : {"wait", "tap enter", "wait", "tap enter", "type held", "tap enter", "tap enter"}) {
    script.emplace_back(line);
  }
  const PcRunResult r = run_pc(dir, "kordex", {LAUNCH_TOKEN, MODE_CREATE, "0"}, script, 30);
  ASSERT_EQ(r.exit_code, 0) << r.error_text;
  EXPECT_EQ(read_file(dir.file("HELD.LES")), expected);
}

// A lessons folder the learner may only read keeps no new lesson: the
// composing screen says so before the first key, with the system's reason,
// in one light red line. Where the folder can be written (root writes
// anywhere) the screen is as it always is.
TEST(CreateMode, AFolderThatCannotBeWrittenIsNamedBeforeTheFirstKey) {
  const std::string notice = "New lessons cannot be saved in this folder: Permission denied.";
  for (const bool as_nobody : {true, false}) {
    WorkDir dir;
    const std::string lessons = dir.file("lessons");
    const std::string run = dir.file("run");
    fs::create_directories(lessons);
    fs::create_directories(run);
    for (const char* program : {"kordex", "nimotak"}) {
      fs::create_symlink(test_support::bin_dir() + "/" + program, lessons + "/" + program);
    }
    dir.write_file("script", "wait\nshot compose\n");
    chmod(dir.path().c_str(), 0755);
    chmod(dir.file("script").c_str(), 0644);
    chmod(run.c_str(), 0777);
    chmod(lessons.c_str(), 0555);
    std::vector<std::string> argv;
    if (as_nobody) argv = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    for (const std::string& a :
         {test_support::bin_dir() + "/pc-run", std::string("--script"), dir.file("script"), std::string("--shots"), run,
          std::string("--cwd"), lessons, std::string("--"), lessons + "/kordex", std::string(LAUNCH_TOKEN),
          std::string(MODE_CREATE), std::string("1")}) {
      argv.push_back(a);
    }
    const test_support::DirectRun r = test_support::run_direct(argv, {"NIMOTAK_PROGRESS=" + run + "/progress.sqlite"});
    ASSERT_EQ(r.exit_status, 0) << r.err;
    const Json compose = test_support::read_json_file(run + "/compose.json");
    EXPECT_TRUE(test_support::shows_text(compose, "Enter your own lesson text below.", 20, 280, YELLOW));
    EXPECT_EQ(test_support::shows_text(compose, notice, 20, 292, LIGHTRED), as_nobody);
    EXPECT_EQ(test_support::find_text(compose, notice) != nullptr, as_nobody);
  }
}

}  // namespace
