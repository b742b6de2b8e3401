// Start-up failures of nimotak: a damaged linked-in image at each step of
// the registration, and no display to show graphics on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/direct_run.h"
#include "tests/support/pc_run.h"

namespace {

using test_support::run_pc;
using test_support::WorkDir;

TEST(StartupFailure, ADamagedImageEndsTheProgramWithItsMessage) {
  const char* const messages[] = {
      "\n\nERROR setting up EGAVGA_driver in menu, line 330\n\n",
      "\n\nERROR setting up triplex_font in menu, line 337\n\n",
      "\n\nERROR setting up small_font in menu, line 344\n\n",
      "\n\nERROR setting up sansserif_font in menu, line 351\n\n",
      "\n\nERROR setting up gothic_font in menu, line 358\n\n",
  };
  for (int i = 0; i < 5; ++i) {
    WorkDir dir;
    const std::string program = "nimotak-damaged-" + std::to_string(i);
    dir.add_program(program);
    const auto r = run_pc(dir, program, {}, {});
    ASSERT_EQ(r.exit_code, 0) << r.error_text;
    EXPECT_EQ(r.report["stdout"].text, messages[i]);
    EXPECT_EQ(r.report["exit_status"].integer(), 1);
    EXPECT_EQ(r.report["video_mode"].text, "text");
  }
}

TEST(StartupFailure, NoDisplayGivesTheGraphicsErrorInTextMode) {
  // No machine and no display: the program starts its own and must fail.
  const test_support::DirectRun r = test_support::run_direct(
      {test_support::bin_dir() + "/nimotak"}, {"PATH=/usr/bin:/bin", "DISPLAY=:9987", "SDL_AUDIODRIVER=dummy"});
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_EQ(r.out.rfind("Graphics error: ", 0), 0u) << r.out;
  EXPECT_EQ(r.out.back(), '\n');
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
}

}  // namespace
