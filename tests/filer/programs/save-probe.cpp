// Saves the lesson text of argument 1 the way the create mode does at its
// end, then prints the name buffer. Options before the lesson text shape the
// process the way a test needs it: "--file-size-limit N" caps the size of
// any file it writes (a full disk), "--as-nobody" drops root's rights first
// (read-only files and unreadable directories then hold).
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "filer/lesson_save.h"
#include "shared/graphics_start.h"
#include "shared/kit_program.h"
#include "shared/machine_switches.h"

const KitProgram kit_program = {"filer", 1023, 0, true};

namespace {

constexpr uid_t NOBODY = 65534;

bool drop_root() {
  if (geteuid() != 0) return true;
  return setgid(NOBODY) == 0 && setuid(NOBODY) == 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  int i = 1;
  for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
    if (std::strcmp(argv[i], "--as-nobody") == 0 && !drop_root()) return 2;
    if (std::strcmp(argv[i], "--file-size-limit") == 0 && i + 1 < argc) {
      const rlimit limit = {std::strtoul(argv[i + 1], nullptr, 10), RLIM_INFINITY};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
      ++i;
    }
  }
  if (i >= argc) return 2;
  start_graphics();
  caps_lock_on();
  char name[NAME_BYTES] = {0};
  save_lesson(name, argv[i]);
  caps_lock_off();
  std::printf("name[%s]\n", name);
  return 0;
}
