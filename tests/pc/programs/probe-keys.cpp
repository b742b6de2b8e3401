// Reads the keyboard port the way a polling DOS program does: a pass of
// reads, and a wait for the next keyboard byte when none came during the
// pass. Prints each pass's reads in hex on one line; ends after a pass that
// read the Esc break (81). Argument: reads per pass (default 1).
#include <cstdio>
#include <cstdlib>

#include "pc/services/keyboard.h"

int main(int argc, char** argv) {
  const int reads_per_pass = argc > 1 ? std::atoi(argv[1]) : 1;
  for (;;) {
    const uint32_t seen = pc::keyboard_events();
    bool esc_released = false;
    for (int i = 0; i < reads_per_pass; ++i) {
      const uint8_t b = pc::read_keyboard_port();
      std::printf(i == 0 ? "%02X" : " %02X", b);
      esc_released = esc_released || b == 0x81;
    }
    std::printf("\n");
    std::fflush(stdout);
    if (esc_released) return 0;
    if (pc::keyboard_events() == seen) pc::wait_keyboard_event(seen);
  }
}
