// Start-up failures of nimotak: a damaged linked-in image at each step of
// the registration, and no display to show graphics on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/direct_run.h"
#include "tests/support/pc_run.h"
#include "tests/support/startup_checks.h"

namespace {

TEST(StartupFailure, ADamagedImageEndsTheProgramWithItsMessage) {
  const char* const messages[] = {
      "\n\nERROR setting up EGAVGA_driver in menu, line 330\n\n",
      "\n\nERROR setting up triplex_font in menu, line 337\n\n",
      "\n\nERROR setting up small_font in menu, line 344\n\n",
      "\n\nERROR setting up sansserif_font in menu, line 351\n\n",
      "\n\nERROR setting up gothic_font in menu, line 358\n\n",
  };
  test_support::expect_damaged_builds_fail("nimotak", {}, messages);
}

TEST(StartupFailure, NoDisplayGivesTheGraphicsErrorInTextMode) {
  // No machine and no display: the program starts its own and must fail.
  const test_support::DirectRun r =
      test_support::run_direct({test_support::bin_dir() + "/nimotak"}, test_support::no_display_environment());
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_EQ(r.out.rfind("Graphics error: ", 0), 0u) << r.out;
  EXPECT_EQ(r.out.back(), '\n');
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
}

}  // namespace
