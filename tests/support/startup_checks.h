// Checks of a program's start-up failures, shared by the programs' tests.
#pragma once

#include <string>
#include <vector>

namespace test_support {

// Runs <program>-damaged-0 to -4 (one damaged linked-in image each) with
// args through pc-run; each must end in text mode with status 1 and write
// exactly its message.
void expect_damaged_builds_fail(const std::string& program, const std::vector<std::string>& args,
                                const char* const messages[5]);

// An environment with no machine and a display that does not exist.
std::vector<std::string> no_display_environment();

}  // namespace test_support
