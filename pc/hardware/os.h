// The few operating-system services that both sides of the machine use:
// the monotonic clock, sleeping, descriptor numbers given as text, and the
// report a forked child makes when it cannot start its program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace pc {

// Microseconds on the monotonic clock (from an arbitrary start).
int64_t monotonic_us();

// Sleeps the whole time, going on after a signal handler has run.
void sleep_us(int64_t us);

// A descriptor number given as text: a decimal number from 0 to 65535 and
// nothing after it. Anything else (nullptr, empty, trailing text) gives -1.
int parse_descriptor(const char* text);

// Appends the decimal digits of value (a negative value as 0) to line at
// used, keeping within size - 1 bytes. Async-signal-safe.
void append_decimal(char* line, size_t& used, size_t size, int value);

// Where the start of a program failed.
enum StartStage : int { STAGE_CWD = 1, STAGE_EXEC = 2 };

// In a forked child whose start failed at stage with error_number: writes
// one line to fd (a mark byte, the stage and the error number in decimal)
// and ends the child with status 127. Only async-signal-safe calls.
[[noreturn]] void report_start_failure(int fd, StartStage stage, int error_number);

// Reads such a line (with or without its newline); false when the text is
// no start failure.
bool parse_start_failure(const std::string& line, StartStage& stage, int& error_number);

}  // namespace pc
