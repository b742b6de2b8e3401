#include "pc/services/program_machine.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pc/hardware/display_watch.h"
#include "pc/hardware/os.h"

namespace pc {
namespace {

MachineBlock* this_machine = nullptr;

[[noreturn]] void refuse_machine(const char* variable_text, const char* why) {
  std::fprintf(stderr, "pc: %s=%s: %s\n", MACHINE_FD_VARIABLE, variable_text, why);
  std::exit(1);
}

}  // namespace

MachineBlock& machine() {
  if (this_machine != nullptr) return *this_machine;
  const char* text = std::getenv(MACHINE_FD_VARIABLE);
  if (text != nullptr) {
    const int fd = parse_descriptor(text);
    if (fd < 0) refuse_machine(text, "not a descriptor number");
    const char* why = nullptr;
    this_machine = map_machine(fd, why);
    if (this_machine == nullptr) refuse_machine(text, why);
    // The hardware side trusts no field of the block, nor does a program:
    // a display the block names must be this chain's own, and none named
    // without one (else a second window would open, or none be watched).
    if (!display_fields_hold(*this_machine)) refuse_machine(text, "the machine block is damaged (its display fields)");
  } else {
    int fd = -1;
    this_machine = create_machine(fd);
    if (this_machine == nullptr) {
      std::fprintf(stderr, "pc: cannot create the machine: %s\n", std::strerror(errno));
      std::exit(1);
    }
    // The first program of the chain: the others are found beside it.
    set_program_folder(*this_machine, started_from_folder());
    announce_machine(fd);
  }
  watch_display(*this_machine);
  return *this_machine;
}

}  // namespace pc
