// The command lines of the programs that only nimotak may start.
#pragma once

constexpr int ARGUMENT_BYTES = 64;

// Copies argument n into its 64-byte buffer; a missing argument, or one too
// long for the buffer, fails.
bool copy_argument(int argc, char* argv[], int n, char buffer[ARGUMENT_BYTES]);

// Writes on the text screen that program_file is only started through the
// menu program, and ends the program with status 1.
[[noreturn]] void refuse_start(const char* program_file);
