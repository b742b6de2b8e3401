// DOS program start: the hand-over from one program of the chain to the
// next, which takes over this process.
#pragma once

namespace pc {

// Starts the program named by a bare DOS file name ("kordex.exe") from the
// machine's program folder only: the executable of that name without ".exe",
// no PATH search, no shell, never the current directory. args is a
// null-terminated list whose first element stands for the program's own name
// and is not passed on; the list passed on stops at its first empty argument.
// Standard output is flushed first, and the hand-over goes into the machine's
// log. Returns only when the start failed, after one line on standard error
// that names the program and the reason.
void hand_over(const char* dos_name, const char* const args[]);

// The executable name for a bare DOS name, written to out: ".exe" (any
// letter case) removed, letters in lower case, digits, '_' and '-' as they
// are. False when the name holds anything else (a path, a dot), is empty or
// does not fit out_size.
bool executable_name(const char* dos_name, char* out, int out_size);

}  // namespace pc
