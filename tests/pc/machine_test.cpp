// Attaching a program to the machine named in the environment: a stale,
// foreign or other-version descriptor ends it with one line, never a crash.
#include "pc/hardware/machine.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "pc/services/display_notify.h"
#include "tests/support/direct_run.h"
#include "tests/support/pc_run.h"

namespace {

constexpr int CHILD_FD = 7;

// Runs probe-busy (which attaches, then ends with status 0) with the
// variable set to variable_text and, when fd >= 0, that descriptor as
// CHILD_FD in the child.
test_support::DirectRun attach(const std::string& variable_text, int fd) {
  return test_support::run_direct({test_support::bin_dir() + "/probe-busy", "1"},
                                  {"PATH=/usr/bin:/bin", std::string(pc::MACHINE_FD_VARIABLE) + "=" + variable_text},
                                  fd, CHILD_FD);
}

// A file of the machine's size whose header is changed by edit.
template <typename Edit>
int machine_file(Edit edit) {
  int fd = -1;
  pc::MachineBlock* block = pc::create_machine(fd);
  if (block == nullptr) return -1;
  edit(*block);
  munmap(block, sizeof(pc::MachineBlock));
  return fd;
}

TEST(MachineAttach, RefusesWhatIsNotAMachineOfThisVersion) {
  struct Case {
    const char* name;
    std::string variable;
    int fd;
    const char* says;
  };
  const int fresh = machine_file([](pc::MachineBlock&) {});
  const int other_version = machine_file([](pc::MachineBlock& m) { m.version = pc::MACHINE_VERSION + 1; });
  const int foreign_magic = machine_file([](pc::MachineBlock& m) { m.magic = 0x12345678; });
  // Display fields that no chain leaves: a display that is not the
  // program's child, a display named while the block says there is none.
  const int stranger_display = machine_file([](pc::MachineBlock& m) {
    m.hardware.store(pc::HARDWARE_DISPLAY);
    m.display_pid.store(1);
  });
  const int display_without_hardware = machine_file([](pc::MachineBlock& m) { m.display_pid.store(getpid()); });
  const int no_display_at_all = machine_file([](pc::MachineBlock& m) { m.hardware.store(pc::HARDWARE_DISPLAY); });
  const int small_file = memfd_create("small", 0);
  ASSERT_EQ(ftruncate(small_file, 100), 0);
  // A machine's header in a file whose size anyone may change.
  const int unsealed = memfd_create("unsealed", 0);
  ASSERT_EQ(ftruncate(unsealed, sizeof(pc::MachineBlock)), 0);
  const uint64_t header[2] = {pc::MACHINE_MAGIC | static_cast<uint64_t>(pc::MACHINE_VERSION) << 32,
                              sizeof(pc::MachineBlock)};
  ASSERT_EQ(pwrite(unsealed, header, sizeof header, 0), static_cast<ssize_t>(sizeof header));
  ASSERT_GE(fresh, 0);
  const std::string child_fd = std::to_string(CHILD_FD);
  const Case cases[] = {
      {"stale", "99", -1, "not open"},
      {"not a number", "seven", -1, "not a descriptor number"},
      {"empty", "", -1, "not a descriptor number"},
      {"negative", "-3", -1, "not a descriptor number"},
      {"small file", child_fd, small_file, "does not hold a machine"},
      {"foreign magic", child_fd, foreign_magic, "does not hold a machine"},
      {"other version", child_fd, other_version, "another version"},
      {"unsealed", child_fd, unsealed, "not sealed"},
      {"pipe", child_fd, -2, "does not hold a machine"},
      {"a stranger as display", child_fd, stranger_display, "the machine block is damaged"},
      {"a display without its hardware", child_fd, display_without_hardware, "the machine block is damaged"},
      {"a display hardware without a display", child_fd, no_display_at_all, "the machine block is damaged"},
  };
  for (const Case& c : cases) {
    int fd = c.fd;
    int pipe_fds[2] = {-1, -1};
    if (fd == -2) {
      ASSERT_EQ(pipe(pipe_fds), 0);
      fd = pipe_fds[0];
    }
    const test_support::DirectRun a = attach(c.variable, fd);
    EXPECT_EQ(a.exit_status, 1) << c.name;
    EXPECT_NE(a.err.find(c.says), std::string::npos) << c.name << ": " << a.err;
    EXPECT_EQ(std::count(a.err.begin(), a.err.end(), '\n'), 1) << c.name;
    if (pipe_fds[0] >= 0) {
      close(pipe_fds[0]);
      close(pipe_fds[1]);
    }
  }
  const test_support::DirectRun ok = attach(child_fd, fresh);
  EXPECT_EQ(ok.exit_status, 0) << ok.err;
  for (int fd : {fresh, other_version, foreign_magic, small_file, unsealed, stranger_display, display_without_hardware,
                 no_display_at_all}) {
    close(fd);
  }
}

TEST(MachineCreate, SizeIsSealed) {
  int fd = -1;
  pc::MachineBlock* block = pc::create_machine(fd);
  ASSERT_NE(block, nullptr);
  errno = 0;
  EXPECT_NE(ftruncate(fd, 4096), 0);
  EXPECT_EQ(errno, EPERM);
  EXPECT_NE(ftruncate(fd, 2 * static_cast<off_t>(sizeof(pc::MachineBlock))), 0);
  block->port.store(0x1E);  // still mapped whole
  EXPECT_EQ(block->port.load(), 0x1E);
  munmap(block, sizeof(pc::MachineBlock));
  close(fd);
}

}  // namespace

// The first program of a chain makes the machine and records the folder of
// the path it was started by, as given (a relative path through a link to
// the build's program): the next program is found there, under a name the
// build's own folder does not have.
TEST(MachineCreate, TheProgramFolderIsWhereTheFirstProgramWasStartedFrom) {
  test_support::WorkDir dir;
  dir.add_program("chain-first");
  dir.add_program("probe-busy", "next-one");
  const std::string relative = std::filesystem::relative(dir.path()).string() + "/chain-first";
  ASSERT_NE(relative[0], '/');
  const test_support::DirectRun r = test_support::run_direct({relative, "NEXT-ONE.EXE"}, {"PATH=/usr/bin:/bin"});
  EXPECT_EQ(r.exit_status, 0) << r.out << r.err;
  EXPECT_EQ(r.out.rfind("first: handing over to NEXT-ONE.EXE\npid ", 0), 0u) << r.out << r.err;
  EXPECT_EQ(r.out.find("failed"), std::string::npos) << r.out;
}

// The display is told of a settled page only once the program has drawn on
// it: a program that sounds or waits before it draws its first screen (the
// menu's click) settles nothing, and the window keeps the last program's
// wait screen. The page looked at is the visual one (out of range: page 0).
TEST(SettlePage, BlackOfAGraphicsStartUpIsNoScreen) {
  int fd = -1;
  pc::MachineBlock* m = pc::create_machine(fd);
  ASSERT_NE(m, nullptr);
  struct Step {
    const char* name;
    int draw_page;  // -1: nothing drawn
    uint32_t visual_page;
    uint32_t settles;
  };
  const Step steps[] = {
      {"both pages black", -1, 0, 0}, {"a pixel on the hidden page", 1, 0, 0},
      {"that page shown", -1, 1, 1},  {"a page number out of range, page 0 black", -1, 7, 1},
      {"a pixel on page 0", 0, 7, 2},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    if (s.draw_page >= 0) m->pages[s.draw_page][pc::PAGE_HEIGHT - 1][pc::PAGE_WIDTH - 1] = 1;
    m->visual_page.store(s.visual_page);
    pc::settle_page(*m);
    EXPECT_EQ(m->settles.load(), s.settles);
  }
  munmap(m, sizeof(pc::MachineBlock));
  close(fd);
}
