// What the display benches read of a program's processes in /proc: the
// process and those it started, their names, and their memory.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace bench {

std::string read_text(const std::string& path);

// The process and its descendants.
std::vector<pid_t> family(pid_t root);

// The process's command name ("pc-display").
std::string comm(pid_t pid);

// A figure in KiB from a /proc file of the process: "VmRSS:" of status,
// "Pss:" of smaps_rollup.
double kib_of(pid_t pid, const char* file, const std::string& field);

// Prints the resident (RSS) and proportional (PSS) memory of each process,
// by name, and of all together: "PREFIXrss_kib_NAME", ...,
// "PREFIXrss_kib_total", "PREFIXpss_kib_total".
void print_memory(const char* prefix, const std::vector<pid_t>& pids);

}  // namespace bench
