#include "shared/chain_arguments.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

bool copy_argument(int argc, char* argv[], int n, char buffer[ARGUMENT_BYTES]) {
  if (n >= argc || std::strlen(argv[n]) >= ARGUMENT_BYTES) return false;
  std::snprintf(buffer, ARGUMENT_BYTES, "%s", argv[n]);
  return true;
}

void refuse_start(const char* program_file) {
  std::printf("\n\n%s should only be used via Nimo Tak program :-\"nimotak.exe\".\n\n", program_file);
  std::exit(1);
}
