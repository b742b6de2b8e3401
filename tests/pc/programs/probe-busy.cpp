// Never waits for input: prints its pid, then sleeps for the milliseconds
// given and exits, or sleeps for good without an argument.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "pc/services/program_machine.h"

int main(int argc, char** argv) {
  pc::machine();  // attach, as every program of a chain does
  std::printf("pid %d\n", static_cast<int>(getpid()));
  std::fflush(stdout);
  if (argc > 1) {
    usleep(static_cast<useconds_t>(std::atoi(argv[1])) * 1000u);
    return 0;
  }
  for (;;) pause();
}
