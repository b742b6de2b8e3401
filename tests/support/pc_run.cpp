#include "tests/support/pc_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace test_support {

namespace fs = std::filesystem;

std::string bin_dir() { return fs::read_symlink("/proc/self/exe").parent_path().string(); }

WorkDir::WorkDir() {
  char pattern[] = "/tmp/nimotak-test-XXXXXX";
  const char* made = mkdtemp(pattern);
  if (made == nullptr) std::abort();
  path_ = made;
}

WorkDir::WorkDir(std::initializer_list<const char*> programs) : WorkDir() {
  for (const char* p : programs) add_program(p);
}

WorkDir::~WorkDir() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

void WorkDir::add_program(const std::string& program) const { add_program(program, program); }

void WorkDir::add_program(const std::string& program, const std::string& as) const {
  fs::create_symlink(bin_dir() + "/" + program, path_ + "/" + as);
}

void WorkDir::write_file(const std::string& name, const std::string& bytes) const {
  std::ofstream out(path_ + "/" + name, std::ios::binary);
  out << bytes;
}

bool WorkDir::has_file(const std::string& name) const { return fs::exists(path_ + "/" + name); }

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

Json PcRunResult::shot(const std::string& name) const {
  const auto it = shots.find(name);
  return it == shots.end() ? Json{} : it->second;
}

std::vector<std::string> chain_environment(const std::vector<std::string>& added, const std::string& store) {
  const auto named = [](const std::string& entry, const char* name) {
    return entry.compare(0, std::strlen(name) + 1, std::string(name) + "=") == 0;
  };
  bool store_given = false;
  for (const std::string& e : added)
    store_given = store_given || named(e, "NIMOTAK_PROGRESS") || named(e, "XDG_STATE_HOME");
  std::vector<std::string> out;
  for (char** e = environ; *e != nullptr; ++e) {
    // The learner's own colours never reach a test either.
    if (!named(*e, "NIMOTAK_PROGRESS") && !named(*e, "XDG_STATE_HOME") && !named(*e, "NIMOTAK_COLOURS")) {
      out.emplace_back(*e);
    }
  }
  if (!store_given) out.push_back("NIMOTAK_PROGRESS=" + store);
  out.insert(out.end(), added.begin(), added.end());
  return out;
}

std::vector<std::string> typing(const std::string& text) {
  std::vector<std::string> lines;
  for (const char c : text) {
    if (c >= 'A' && c <= 'Z') {
      lines.push_back("type " + std::string(1, static_cast<char>(c - 'A' + 'a')));
    } else if (c == ' ') {
      lines.emplace_back("tap space");
    } else {
      lines.push_back("type " + std::string(1, c));
    }
  }
  return lines;
}

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<std::string> args_of(const Json& handover) {
  std::vector<std::string> out;
  for (const Json& a : handover["args"].items) out.push_back(a.text);
  return out;
}

PcRunResult run_pc(const WorkDir& dir, const std::string& program, const std::vector<std::string>& args,
                   const std::vector<std::string>& script, int timeout_s, const std::vector<std::string>& options,
                   const std::vector<std::string>& env) {
  PcRunResult result;
  const std::string run_dir = dir.path() + "/.pc-run";
  const std::string shots_dir = run_dir + "/shots";
  result.shots_dir = shots_dir;
  fs::create_directories(shots_dir);
  {
    std::ofstream out(run_dir + "/script");
    for (const std::string& line : script) out << line << "\n";
  }
  std::vector<std::string> argv = {
      bin_dir() + "/pc-run",    "--script",  run_dir + "/script",       "--shots", shots_dir, "--report",
      run_dir + "/report.json", "--timeout", std::to_string(timeout_s), "--cwd",   dir.path()};
  argv.insert(argv.end(), options.begin(), options.end());
  argv.emplace_back("--");
  argv.push_back(program[0] == '/' ? program : dir.path() + "/" + program);
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargv;
  for (std::string& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string err_path = run_dir + "/stderr";
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = -1;
  std::vector<std::string> env_text = chain_environment(env, run_dir + "/progress.sqlite");
  std::vector<char*> cenv;
  for (std::string& e : env_text) cenv.push_back(e.data());
  cenv.push_back(nullptr);
  if (posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), cenv.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  result.error_text = read_file(err_path);
  if (fs::exists(run_dir + "/report.json")) result.report = read_json_file(run_dir + "/report.json");
  for (const auto& entry : fs::directory_iterator(shots_dir)) {
    if (entry.path().extension() == ".json")
      result.shots[entry.path().stem().string()] = read_json_file(entry.path().string());
  }
  return result;
}

}  // namespace test_support
