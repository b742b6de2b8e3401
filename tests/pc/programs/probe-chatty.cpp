// Writes the number of bytes given to standard output, then waits for one
// character and exits.
#include <cstdio>
#include <cstdlib>

#include "pc/services/keyboard.h"

int main(int argc, char** argv) {
  const long total = argc > 1 ? std::atol(argv[1]) : 0;
  for (long i = 0; i < total; ++i) std::putchar('a' + static_cast<int>(i % 26));
  std::fflush(stdout);
  pc::dos_read_char();
  return 0;
}
