// Runs the real programs through pc-run, in a temporary directory that holds
// links to the programs a test names, and reads what pc-run wrote.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "tests/support/json.h"

namespace test_support {

// The folder of the test executables, which is also where every program of
// the build lands.
std::string bin_dir();

// The whole content of a file; empty when it cannot be read.
std::string read_file(const std::string& path);

// A fresh temporary directory, removed with everything in it at the end.
class WorkDir {
 public:
  WorkDir();
  // With links to these programs of the build.
  explicit WorkDir(std::initializer_list<const char*> programs);
  ~WorkDir();
  WorkDir(const WorkDir&) = delete;
  WorkDir& operator=(const WorkDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // Links bin/<program> into the directory under the same name, or under
  // the name given.
  void add_program(const std::string& program) const;
  void add_program(const std::string& program, const std::string& as) const;
  void write_file(const std::string& name, const std::string& bytes) const;
  bool has_file(const std::string& name) const;

 private:
  std::string path_;
};

struct PcRunResult {
  int exit_code = -1;      // pc-run's own exit status
  std::string error_text;  // what pc-run wrote on standard error
  Json report;
  std::map<std::string, Json> shots;         // NAME.json of each shot, read at once
  std::string shots_dir;                     // where NAME.png of each shot is
  Json shot(const std::string& name) const;  // null when there was no such shot
  std::string shot_png(const std::string& name) const { return shots_dir + "/" + name + ".png"; }
};

// Script lines that type each character of a lesson by the names pc-run
// knows (capitals as their letter keys, the space bar for a space).
std::vector<std::string> typing(const std::string& text);

// Script lines a, then b.
std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b);

// The arguments of one hand-over of a report.
std::vector<std::string> args_of(const Json& handover);

// This process's environment for a chain: the learner's store is store
// (NIMOTAK_PROGRESS), unless added names one (NIMOTAK_PROGRESS or
// XDG_STATE_HOME), so that no test reaches a real learner's record, and
// without the learner's NIMOTAK_COLOURS; then the variables added
// ("NAME=value").
std::vector<std::string> chain_environment(const std::vector<std::string>& added, const std::string& store);

// pc-run --report --shots [--timeout] --cwd dir [options] -- program
// args..., with the script lines given and chain_environment(env) with a
// store of the run's own. program is started from the directory, or from
// where it is when given as an absolute path.
PcRunResult run_pc(const WorkDir& dir, const std::string& program, const std::vector<std::string>& args,
                   const std::vector<std::string>& script, int timeout_s = 10,
                   const std::vector<std::string>& options = {}, const std::vector<std::string>& env = {});

}  // namespace test_support
