// The display's descriptors: what it inherits from the chain and the pipe
// on which it tells the chain whether the window came up.
#pragma once

#include <string>

namespace pc {

// Standard input and output go to /dev/null, so that the display does not
// hold the chain's output open; every inherited descriptor but the
// machine's and the report pipe is closed.
void detach_descriptors(int report_fd, int machine_fd);

// Writes line and a newline to fd, all of it unless fd fails.
void write_report(int fd, const std::string& line);

// Standard error goes to /dev/null: once the window is up, what the
// libraries would print stays out of the chain's terminal.
void silence_standard_error();

}  // namespace pc
