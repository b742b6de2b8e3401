#include "tests/support/startup_checks.h"

#include <gtest/gtest.h>

#include "tests/support/pc_run.h"

namespace test_support {

void expect_damaged_builds_fail(const std::string& program, const std::vector<std::string>& args,
                                const char* const messages[5]) {
  for (int i = 0; i < 5; ++i) {
    WorkDir dir;
    const std::string damaged = program + "-damaged-" + std::to_string(i);
    dir.add_program(damaged);
    const PcRunResult r = run_pc(dir, damaged, args, {});
    ASSERT_EQ(r.exit_code, 0) << r.error_text;
    EXPECT_EQ(r.report["stdout"].text, messages[i]);
    EXPECT_EQ(r.report["exit_status"].integer(), 1);
    EXPECT_EQ(r.report["video_mode"].text, "text");
  }
}

std::vector<std::string> no_display_environment() {
  return {"PATH=/usr/bin:/bin", "DISPLAY=:9987", "SDL_AUDIODRIVER=dummy"};
}

}  // namespace test_support
