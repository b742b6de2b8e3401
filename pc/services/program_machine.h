// The machine a program runs on, and the program's side of attaching to
// it: the block, and the watch over its display.
#pragma once

#include "pc/hardware/machine.h"

namespace pc {

// The machine of this process: attached from the descriptor named in
// MACHINE_FD_VARIABLE, or, when there is none, created fresh (no hardware
// side yet, this program's folder as the program folder) and announced in
// the environment for the programs exec'd later; its display watched from
// then on. A descriptor that does not hold a machine of this version, or a
// block whose display fields do not hold (a display that is not this
// chain's child, or one named while the block says there is none), ends the
// program with one line on standard error and exit status 1.
MachineBlock& machine();

}  // namespace pc
