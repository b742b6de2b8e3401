// The chain's watch on its display. The display is a child of the chain's
// process, so its end reaches the chain as SIGCHLD, also while the program
// sleeps in a keyboard wait. Its window closed by the learner ends the
// chain quietly (exit status 0, nothing printed); any other end of the
// display (killed, crashed, its X server gone) ends the chain with exit
// status 1 and one line on standard error naming the cause.
#pragma once

#include "pc/hardware/machine.h"

namespace pc {

// The display the block names is this process's own child, as every
// display of a chain is; and the block names one exactly when its hardware
// is a display. False for a block that says otherwise: damaged.
bool display_fields_hold(const MachineBlock& m);

// Watches the display named in the block, when it is a child of this
// process. A display that has ended already ends the program at once.
// Called after the display has started and again after every hand-over
// (exec resets the handler).
void watch_display(MachineBlock& m);

}  // namespace pc
