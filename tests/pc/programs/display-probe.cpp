// Enters graphics mode (which starts the display), draws the two pages of
// display-pattern.h with page 0 visual, prints "ready <machine fd>", then
// prints each byte the keyboard sends, in hex, one a line, until the Esc
// break code 81. On the E make code (12) it hands over to itself by exec:
// it prints "handing over", blocks SIGCHLD, waits half a second (time for a
// test to end the display) and execs, so that the next program finds its
// display already gone. When graphics mode fails: "graphics failed:
// <reason>" and exit status 1.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "pc/keyboard.h"
#include "pc/machine.h"
#include "pc/video.h"
#include "tests/pc/programs/display-pattern.h"

int main(int, char** argv) {
  std::string reason;
  if (!pc::enter_graphics_mode(reason)) {
    std::printf("graphics failed: %s\n", reason.c_str());
    return 1;
  }
  pc::MachineBlock& m = pc::machine();
  for (int page = 0; page < pc::PAGE_COUNT; ++page) {
    for (int y = 0; y < pc::PAGE_HEIGHT; ++y) {
      for (int x = 0; x < pc::PAGE_WIDTH; ++x) m.pages[page][y][x] = display_pattern(page, x, y);
    }
  }
  m.visual_page.store(0);
  const char* fd = std::getenv(pc::MACHINE_FD_VARIABLE);
  std::printf("ready %s\n", fd != nullptr ? fd : "?");
  std::fflush(stdout);

  uint32_t seen = pc::keyboard_events();
  for (;;) {
    pc::wait_keyboard_event(seen);
    seen = pc::keyboard_events();
    const uint8_t b = pc::read_keyboard_port();
    std::printf("%02X\n", b);
    std::fflush(stdout);
    if (b == 0x81) return 0;
    if (b == 0x12) {
      std::printf("handing over\n");
      std::fflush(stdout);
      sigset_t child;
      sigemptyset(&child);
      sigaddset(&child, SIGCHLD);
      sigprocmask(SIG_BLOCK, &child, nullptr);
      usleep(500000);
      execv("/proc/self/exe", argv);
      return 2;
    }
  }
}
