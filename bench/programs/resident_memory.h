// The resident set of this process (VmRSS), in KiB; -1 when /proc does not
// say.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

inline long resident_kib() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}
