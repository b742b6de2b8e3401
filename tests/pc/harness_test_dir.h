// A fresh directory holding links to built programs, for tests that run
// real program chains; removed with everything in it at the end.
#pragma once

#include <initializer_list>
#include <string>

namespace harness_test {

// The folder of this test executable: the build puts every program there.
std::string bin_dir();

std::string read_file(const std::string& path);

class ProgramDir {
 public:
  explicit ProgramDir(std::initializer_list<const char*> programs);
  ~ProgramDir();
  ProgramDir(const ProgramDir&) = delete;
  ProgramDir& operator=(const ProgramDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace harness_test
