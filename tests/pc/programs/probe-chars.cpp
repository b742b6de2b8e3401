// Reads characters with DOS function 07h and prints each in hex on its own
// line; ends after Esc.
#include <cstdio>

#include "pc/services/keyboard.h"

int main() {
  for (;;) {
    const uint8_t c = pc::dos_read_char();
    std::printf("%02X\n", c);
    std::fflush(stdout);
    if (c == 0x1B) return 0;
  }
}
