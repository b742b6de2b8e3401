// Stands in for the lesson runner: prints its arguments, each in brackets
// and as the bytes it got, and the Caps Lock bit it finds, then hands back to nimotak with skip_start and its
// fourth argument, as the real one does when a lesson is over.
#include <cstdio>

#include "pc/hardware/machine.h"
#include "pc/services/dos.h"
#include "pc/services/keyboard.h"
#include "shared/program_chain.h"

int main(int argc, char** argv) {
  std::printf("lesson");
  for (int i = 1; i < argc; ++i) std::printf("[%s]", argv[i]);
  std::printf(" caps %s\n", (pc::read_bios_flags() & pc::BIOS_CAPS_LOCK) != 0 ? "on" : "off");
  const char* const args[] = {"", SKIP_START, argc > 4 ? argv[4] : "", nullptr};
  pc::hand_over(NIMOTAK_FILE, args);
  return 1;
}
