// kordex's argument check, its refusal, and its hand-overs back to nimotak
// and on to lesson, on the real binaries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/program_chain.h"
#include "tests/support/direct_run.h"
#include "tests/support/pc_run.h"
#include "tests/support/startup_checks.h"

namespace {

using test_support::args_of;
using test_support::Json;
using test_support::PcRunResult;
using test_support::run_pc;
using test_support::WorkDir;

const char* const REFUSAL = "\n\nkordex.exe should only be used via Nimo Tak program :-\"nimotak.exe\".\n\n";

// Keys that take a mode through its dialogs in a directory without lesson
// files: the list's Enter; in the use mode the list's Enter, a name, Enter
// twice and "Y" at the question that there is no such file; in the create
// mode 33 keys, the prompt's Enter, the list's Enter and a name.
std::vector<std::string> through_mode(const std::string& mode) {
  if (mode == MODE_LIST) return {"tap enter"};
  if (mode == MODE_USE) return {"tap enter", "type a", "tap enter", "tap enter", "type y"};
  if (mode == MODE_CREATE) {
    return {"type " + std::string(33, 'q'), "tap enter", "tap enter", "type a", "tap enter", "tap enter"};
  }
  return {};
}

// kordex run with args, then entry 9 at nimotak's menu.
PcRunResult run_kordex(const std::vector<std::string>& args, bool with_nimotak = true) {
  WorkDir dir;
  dir.add_program("kordex");
  if (with_nimotak) dir.add_program("nimotak");
  std::vector<std::string> script = through_mode(args.size() > 1 ? args[1] : "");
  script.insert(script.end(), {"wait", "tap 9"});
  return run_pc(dir, "kordex", args, script);
}

TEST(Kordex, RefusesWithoutItsArgumentsInTextMode) {
  const std::string token = LAUNCH_TOKEN;
  const std::string lower_token = "ntkzr";
  const std::vector<std::vector<std::string>> cases = {
      {},
      {token},
      {token, MODE_LIST},
      {"WRONG", MODE_LIST, "1"},
      {lower_token, MODE_LIST, "1"},
      {token, "list_own_lessons", "1"},
      {token, "Use_own_lessons ", "1"},
      {token, "Erase_own_lessons", "1"},
      {token + std::string(59, 'X'), MODE_LIST, "1"},  // 64 bytes
      {token, MODE_LIST, std::string(64, '1')},
      {token, "List_own_lessons\xFF", "1"},
      {"\xFF\xFE\x80", "\xE9", "\xFF"},
  };
  for (const auto& args : cases) {
    const PcRunResult r = run_kordex(args);
    ASSERT_EQ(r.exit_code, 0) << r.error_text;
    EXPECT_EQ(r.report["stdout"].text, REFUSAL) << args.size();
    EXPECT_EQ(r.report["video_mode"].text, "text");
    EXPECT_EQ(r.report["handovers"].size(), 0u);
    EXPECT_EQ(r.report["bios_flags"].integer(), 0);
    EXPECT_EQ(r.report["tones"].size(), 0u);
  }
}

TEST(Kordex, HandsTheSoundTextBackExactlyAsReceived) {
  const std::string sounds[] = {"0", "7", "007", "off", std::string(63, '9')};
  for (const std::string& sound : sounds) {
    const PcRunResult r = run_kordex({LAUNCH_TOKEN, MODE_LIST, sound});
    ASSERT_EQ(r.exit_code, 0) << r.error_text;
    const Json& h = r.report["handovers"];
    ASSERT_EQ(h.size(), 1u) << sound;
    EXPECT_EQ(h[0]["file"].text, NIMOTAK_FILE);
    EXPECT_EQ(args_of(h[0]), (std::vector<std::string>{SKIP_START, sound}));
    EXPECT_TRUE(h[0]["started"].boolean);
    EXPECT_EQ(r.report["exit_status"].integer(), 0);  // nimotak's entry 9
  }
}

TEST(Kordex, UseModeWithoutLessonShowsTheWaitTwiceThenTheMenu) {
  WorkDir dir;
  dir.add_program("kordex");
  dir.add_program("nimotak");
  dir.write_file("HOME.LES", std::string(33, 'A'));
  const PcRunResult r = run_pc(dir, "kordex", {LAUNCH_TOKEN, MODE_USE, "7"},
                               {"tap enter", "type home", "tap enter", "tap enter", "wait", "tap 9"});
  ASSERT_EQ(r.exit_code, 0) << r.error_text;
  const Json& h = r.report["handovers"];
  ASSERT_EQ(h.size(), 2u);
  EXPECT_EQ(h[0]["file"].text, LESSON_FILE);
  EXPECT_EQ(args_of(h[0])[0], LAUNCH_TOKEN);
  EXPECT_EQ(args_of(h[0])[1], "1");
  EXPECT_FALSE(h[0]["started"].boolean);
  EXPECT_EQ(args_of(h[1]), (std::vector<std::string>{SKIP_START, "7"}));
  EXPECT_TRUE(h[1]["started"].boolean);
}

// A failed hand-over back to the menu.
TEST(Kordex, WithoutNimotakItEndsInGraphicsModeWithCapsLockOffAndSaysWhy) {
  for (const char* mode : {MODE_LIST, MODE_USE, MODE_CREATE}) {
    const PcRunResult r = run_kordex({LAUNCH_TOKEN, mode, "1"}, false);
    ASSERT_EQ(r.exit_code, 0) << r.error_text;
    const Json& h = r.report["handovers"];
    ASSERT_GE(h.size(), 1u);
    EXPECT_EQ(h[h.size() - 1]["file"].text, NIMOTAK_FILE);
    EXPECT_FALSE(h[h.size() - 1]["started"].boolean);
    EXPECT_EQ(r.report["video_mode"].text, "graphics") << mode;
    EXPECT_EQ(r.report["bios_flags"].integer() & 0x40, 0) << mode;
    EXPECT_FALSE(r.report["exit_status"].is_null());
    // The screen stays as it is; one line says why, and the report keeps it.
    EXPECT_EQ(r.report["stderr"].text, "kordex: cannot start nimotak: No such file or directory\n") << mode;
  }
}

TEST(Kordex, StartUpFailuresNameFiler) {
  const char* const messages[] = {
      "\n\nERROR setting up EGAVGA_driver in filer, line 1023\n\n",
      "\n\nERROR setting up triplex_font in filer, line 1030\n\n",
      "\n\nERROR setting up small_font in filer, line 1037\n\n",
      "\n\nERROR setting up sansserif_font in filer, line 1044\n\n",
      "\n\nERROR setting up gothic_font in filer, line 1051\n\n",
  };
  test_support::expect_damaged_builds_fail("kordex", {LAUNCH_TOKEN, MODE_CREATE, "1"}, messages);
  const test_support::DirectRun no_display = test_support::run_direct(
      {test_support::bin_dir() + "/kordex", LAUNCH_TOKEN, MODE_LIST, "1"}, test_support::no_display_environment());
  EXPECT_EQ(no_display.exit_status, 1);
  EXPECT_EQ(no_display.out.rfind("Graphics error: ", 0), 0u) << no_display.out;
}

TEST(Kordex, KeyboardStripFailuresEndInTextModeWithCapsLockOff) {
  struct Case {
    const char* program;
    const char* message;
  };
  const Case cases[] = {
      {"kordex-strips-oversized", "Error :keyboard_image[0]  size==>65535"},
      {"kordex-strips-refused", "Error :keyboard_image[3] <malloc> size==>23337"},
  };
  for (const Case& c : cases) {
    WorkDir dir({c.program, "nimotak"});
    const PcRunResult r = run_pc(dir, c.program, {LAUNCH_TOKEN, MODE_CREATE, "1"}, {"wait"});
    ASSERT_EQ(r.exit_code, 0) << r.error_text;
    EXPECT_EQ(r.report["stdout"].text, c.message);
    EXPECT_EQ(r.report["exit_status"].integer(), 1);
    EXPECT_EQ(r.report["video_mode"].text, "text");
    EXPECT_EQ(r.report["bios_flags"].integer() & 0x40, 0);
    EXPECT_EQ(r.report["handovers"].size(), 0u);
  }
}

}  // namespace
