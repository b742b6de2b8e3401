#include "tests/pc/harness_test_dir.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace harness_test {

std::string bin_dir() {
  char exe[PATH_MAX] = {0};
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) throw std::runtime_error("cannot read /proc/self/exe");
  return std::filesystem::path(std::string(exe, static_cast<size_t>(n))).parent_path().string();
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

ProgramDir::ProgramDir(std::initializer_list<const char*> programs) {
  char name[] = "/tmp/pc-harness-test-XXXXXX";
  if (mkdtemp(name) == nullptr) throw std::runtime_error("cannot make a temporary directory");
  path_ = name;
  const std::string bin = bin_dir();
  for (const char* p : programs) {
    if (symlink((bin + "/" + p).c_str(), file(p).c_str()) != 0) throw std::runtime_error("cannot link " + std::string(p));
  }
}

ProgramDir::~ProgramDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace harness_test
