// What a program tells the display: the display sleeps until one of these
// calls wakes it.
#pragma once

#include "pc/machine.h"

namespace pc {

// Something the display must look at changed: the video mode, the
// speaker, the bell.
void notify_display(MachineBlock& m);

// The page is one the program means to show (it is about to wait for
// input, wait in a delay, or hand over): the display presents it now.
void settle_page(MachineBlock& m);

// The program waits (resting) or runs again. While it runs without
// settling, the display still shows its page every 100 ms.
void rest_program(MachineBlock& m, bool resting);

}  // namespace pc
