// Starting the display process, the window side of the machine.
#pragma once

#include <string>

namespace pc {

// The executable's name, looked for beside the running executable.
constexpr const char* DISPLAY_PROGRAM = "pc-display";

// Seconds start_display waits for the display's report.
constexpr int DISPLAY_REPORT_SECONDS = 10;

// Starts pc-display from the directory of the running executable (no shell,
// no PATH search) as a child of this process, with the machine's descriptor
// and a report pipe, and waits for its one-line report. True when it says
// "ok" (the display then runs on by itself); otherwise false with the
// reason, and the display process is gone.
bool start_display(std::string& reason);

}  // namespace pc
