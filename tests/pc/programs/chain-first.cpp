// First program of the test chain: draws the pattern on page 1, fills page 0,
// shows page 1 in graphics mode, sets Caps and Num Lock, and hands over to
// the DOS name given (default CHAIN-SECOND.EXE) with two arguments. Goes on
// and says so when the hand-over fails.
#include <cstdio>
#include <cstring>

#include "pc/services/dos.h"
#include "pc/services/keyboard.h"
#include "tests/pc/programs/chain-pattern.h"

int main(int argc, char** argv) {
  const char* next = argc > 1 ? argv[1] : "CHAIN-SECOND.EXE";
  pc::MachineBlock& m = pc::machine();
  std::memset(m.pages[0], CHAIN_BACK_PAGE_COLOUR, sizeof m.pages[0]);
  for (int y = 0; y < pc::PAGE_HEIGHT; ++y) {
    for (int x = 0; x < pc::PAGE_WIDTH; ++x) m.pages[1][y][x] = chain_colour(x, y);
  }
  m.visual_page.store(1);
  m.video_mode.store(pc::VIDEO_GRAPHICS);
  pc::set_bios_flag_bits(CHAIN_FLAGS);
  std::printf("first: handing over to %s\n", next);
  const char* const args[] = {"chain-first", "alpha", "two words", nullptr};
  pc::hand_over(next, args);
  std::printf("first: hand-over to %s failed, going on\n", next);
  return 0;
}
