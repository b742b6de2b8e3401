// Polls the keyboard port without ever waiting for a keyboard event, as a
// DOS program spinning on port 0x60 does. Prints each byte that differs from
// the one read before, in hex, one a line; ends when it reads the Esc make
// code (01).
#include <cstdio>

#include "pc/services/keyboard.h"

int main() {
  int previous = -1;
  for (;;) {
    const uint8_t b = pc::read_keyboard_port();
    if (b != previous) {
      std::printf("%02X\n", b);
      std::fflush(stdout);
      previous = b;
    }
    if (b == 0x01) return 0;
  }
}
