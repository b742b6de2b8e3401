#include "pc/services/dos_temporaries.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "pc/services/dos_names.h"

namespace pc {
namespace {

constexpr const char* MARK = ".nimotak-save-";
constexpr size_t MAX_PID_DIGITS = 9;
// An attempt's number or mkostemp's six characters.
constexpr size_t MAX_TAIL_CHARS = 6;
constexpr time_t ABANDONED_AFTER_S = 60;

bool all_of_class(const std::string& s, size_t max_size, int (*in_class)(int)) {
  if (s.empty() || s.size() > max_size) return false;
  for (const char c : s) {
    if (in_class(static_cast<unsigned char>(c)) == 0) return false;
  }
  return true;
}

// The writer's pid of a temporary's name, -1 when it is no temporary of
// ours: "." DOS-name MARK pid "-" tail, nothing before, between or after.
pid_t temporary_writer(const std::string& name) {
  if (name.size() < 2 || name[0] != '.') return -1;
  const size_t mark = name.find(MARK);
  if (mark == std::string::npos) return -1;
  const size_t pid_at = mark + std::strlen(MARK);
  const size_t dash = name.find('-', pid_at);
  if (dash == std::string::npos) return -1;
  const std::string pid = name.substr(pid_at, dash - pid_at);
  if (!all_of_class(pid, MAX_PID_DIGITS, isdigit) || !all_of_class(name.substr(dash + 1), MAX_TAIL_CHARS, isalnum) ||
      !is_dos_name(name.substr(1, mark - 1).c_str())) {
    return -1;
  }
  return static_cast<pid_t>(std::atol(pid.c_str()));
}

bool process_gone(pid_t pid) { return pid > 0 && kill(pid, 0) != 0 && errno == ESRCH; }

std::string marked(const std::string& target, pid_t pid) { return "." + target + MARK + std::to_string(pid) + "-"; }

}  // namespace

std::string temporary_name(const std::string& target, pid_t pid, int attempt) {
  return marked(target, pid) + std::to_string(attempt);
}

std::string temporary_pattern(const std::string& target, pid_t pid) { return marked(target, pid) + "XXXXXX"; }

bool remove_if_dead_temporary(const char* name) {
  const pid_t writer = temporary_writer(name);
  if (writer < 0) return false;
  struct stat st {};
  if (lstat(name, &st) == 0 && S_ISREG(st.st_mode) &&
      (process_gone(writer) || std::time(nullptr) - st.st_mtime > ABANDONED_AFTER_S)) {
    unlink(name);
  }
  return true;
}

void remove_dead_temporaries() {
  DIR* dir = opendir(".");
  if (dir == nullptr) return;
  while (const dirent* e = readdir(dir)) remove_if_dead_temporary(e->d_name);
  closedir(dir);
}

}  // namespace pc
