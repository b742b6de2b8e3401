#include "pc/services/dos_temporaries.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>

#include "pc/services/dos_names.h"

namespace pc {
namespace {

constexpr int MKOSTEMP_CHARS = 6;
constexpr time_t ABANDONED_AFTER_S = 60;

bool all_digits(const std::string& s) {
  if (s.empty()) return false;
  for (const char c : s) {
    if (std::isdigit(static_cast<unsigned char>(c)) == 0) return false;
  }
  return true;
}

bool all_alphanumeric(const std::string& s) {
  for (const char c : s) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) return false;
  }
  return true;
}

// The writer's pid of a temporary's name, 0 when the name does not say
// (mkostemp's), -1 when it is no temporary of ours.
pid_t temporary_writer(const std::string& name) {
  if (name.size() < 2 || name[0] != '.') return -1;
  const size_t last = name.rfind('.');
  if (last == 0) return -1;
  const std::string suffix = name.substr(last + 1);
  if (suffix.size() == MKOSTEMP_CHARS && all_alphanumeric(suffix) && is_dos_name(name.substr(1, last - 1).c_str())) {
    return 0;
  }
  const size_t before = name.rfind('.', last - 1);
  if (before == 0 || before == std::string::npos || !all_digits(suffix)) return -1;
  const std::string pid = name.substr(before + 1, last - before - 1);
  if (!all_digits(pid) || pid.size() > 9 || !is_dos_name(name.substr(1, before - 1).c_str())) return -1;
  return static_cast<pid_t>(std::atol(pid.c_str()));
}

bool process_gone(pid_t pid) { return pid > 0 && kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

std::string temporary_name(const std::string& target, pid_t pid, int attempt) {
  return "." + target + "." + std::to_string(pid) + "." + std::to_string(attempt);
}

std::string temporary_pattern(const std::string& target) { return "." + target + ".XXXXXX"; }

void remove_dead_temporaries() {
  DIR* dir = opendir(".");
  if (dir == nullptr) return;
  const time_t now = std::time(nullptr);
  while (const dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    const pid_t writer = temporary_writer(name);
    struct stat st {};
    if (writer < 0 || lstat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (process_gone(writer) || now - st.st_mtime > ABANDONED_AFTER_S) unlink(name.c_str());
  }
  closedir(dir);
}

}  // namespace pc
