// Reads the port once, then hands over to itself until the count given runs
// out: a chain of hand-overs, each ending in the next program's first read.
#include <cstdio>
#include <cstdlib>

#include "pc/services/dos.h"
#include "pc/services/keyboard.h"

int main(int argc, char** argv) {
  pc::read_keyboard_port();
  const int left = argc > 1 ? std::atoi(argv[1]) : 0;
  if (left <= 0) return 0;
  char count[16] = {0};
  std::snprintf(count, sizeof count, "%d", left - 1);
  const char* const args[] = {"", count, nullptr};
  pc::hand_over("bench-relay.exe", args);
  return 1;
}
