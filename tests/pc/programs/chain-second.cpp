// Second program of the test chain: reports its arguments and whether it
// found the first one's pages, visual page and flags, then waits for one
// character and exits.
#include <cstdio>

#include "pc/services/keyboard.h"
#include "tests/pc/programs/chain-pattern.h"

int main(int argc, char** argv) {
  const pc::MachineBlock& m = pc::machine();
  long wrong = 0;
  for (int y = 0; y < pc::PAGE_HEIGHT; ++y) {
    for (int x = 0; x < pc::PAGE_WIDTH; ++x) {
      if (m.pages[1][y][x] != chain_colour(x, y)) ++wrong;
      if (m.pages[0][y][x] != CHAIN_BACK_PAGE_COLOUR) ++wrong;
    }
  }
  std::printf("second: args");
  for (int i = 1; i < argc; ++i) std::printf(" [%s]", argv[i]);
  std::printf("; wrong pixels %ld; flags %02X; visual page %u\n", wrong, pc::read_bios_flags(), m.visual_page.load());
  std::fflush(stdout);
  std::printf("second: key %02X\n", pc::dos_read_char());
  return 0;
}
