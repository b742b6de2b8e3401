// What the display benches do with a windowed program on the X server in
// DISPLAY: connect with the DAMAGE and XTEST extensions, start the program
// with its output thrown away, close its window as a window manager would,
// and wait for it to end.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

namespace bench {

double now_ms();
void sleep_ms(int ms);

// The connection, told of every new top-level window; nullptr without
// DAMAGE or XTEST. damage_event is the extension's first event number.
Display* open_x(int& damage_event);

// Starts argv[0] (looked up in PATH) with standard input and output on
// /dev/null.
pid_t launch_quiet(char** argv);

// Asks the window to close (WM_DELETE_WINDOW).
void close_window(Display* x, Window window);

// Waits up to 5 s for the program to end, then kills it; false then.
bool ended(pid_t pid);

}  // namespace bench
