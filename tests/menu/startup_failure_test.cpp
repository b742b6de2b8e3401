// Start-up failures of nimotak: a damaged linked-in image at each step of
// the registration, and no display to show graphics on.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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
  WorkDir dir;
  const std::string out_path = dir.path() + "/out";
  const std::string program = test_support::bin_dir() + "/nimotak";
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  // No machine and no display: the program starts its own and must fail.
  std::vector<std::string> env_text = {"PATH=/usr/bin:/bin", "DISPLAY=:9987", "SDL_AUDIODRIVER=dummy"};
  std::vector<char*> env;
  for (std::string& e : env_text) env.push_back(e.data());
  env.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = -1;
  ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv, env.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::ifstream in(out_path);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string out = ss.str();
  EXPECT_EQ(out.rfind("Graphics error: ", 0), 0u) << out;
  EXPECT_EQ(out.back(), '\n');
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
}

}  // namespace
