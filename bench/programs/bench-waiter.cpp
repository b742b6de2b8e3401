// Waits for keys as the programs do: one port read per pass, then either a
// sleep until the next keyboard byte or, with "busy", straight on polling
// (as a program does with a key held down: it reads the same byte again).
// Ends on the release of Esc.
#include <cstring>

#include "pc/services/keyboard.h"

int main(int argc, char** argv) {
  const bool busy = argc > 1 && std::strcmp(argv[1], "busy") == 0;
  for (;;) {
    const uint32_t seen = pc::keyboard_events();
    if (pc::read_keyboard_port() == 0x81) return 0;
    if (!busy) pc::wait_keyboard_event(seen);
  }
}
