#include "bench/process_figures.h"

#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace bench {

std::string read_text(const std::string& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<pid_t> family(pid_t root) {
  std::map<pid_t, pid_t> parent_of;
  if (DIR* dir = opendir("/proc")) {
    while (dirent* e = readdir(dir)) {
      const pid_t pid = static_cast<pid_t>(std::atoi(e->d_name));
      if (pid <= 0) continue;
      const std::string stat = read_text("/proc/" + std::to_string(pid) + "/stat");
      const size_t close = stat.rfind(')');
      if (close == std::string::npos) continue;
      std::istringstream rest(stat.substr(close + 2));
      char state = 0;
      pid_t ppid = 0;
      rest >> state >> ppid;
      parent_of[pid] = ppid;
    }
    closedir(dir);
  }
  std::vector<pid_t> found{root};
  for (size_t i = 0; i < found.size(); ++i) {
    for (const auto& [pid, ppid] : parent_of) {
      if (ppid == found[i]) found.push_back(pid);
    }
  }
  return found;
}

std::string comm(pid_t pid) {
  std::string name = read_text("/proc/" + std::to_string(pid) + "/comm");
  if (!name.empty() && name.back() == '\n') name.pop_back();
  return name;
}

double kib_of(pid_t pid, const char* file, const std::string& field) {
  std::istringstream in(read_text("/proc/" + std::to_string(pid) + "/" + file));
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(field, 0) == 0) return std::atof(line.substr(field.size()).c_str());
  }
  return 0;
}

void print_memory(const char* prefix, const std::vector<pid_t>& pids) {
  double rss_total = 0;
  double pss_total = 0;
  for (pid_t p : pids) {
    const double rss = kib_of(p, "status", "VmRSS:");
    const double pss = kib_of(p, "smaps_rollup", "Pss:");
    rss_total += rss;
    pss_total += pss;
    std::printf("%srss_kib_%s %.0f\n%spss_kib_%s %.0f\n", prefix, comm(p).c_str(), rss, prefix, comm(p).c_str(), pss);
  }
  std::printf("%srss_kib_total %.0f\n%spss_kib_total %.0f\n", prefix, rss_total, prefix, pss_total);
}

}  // namespace bench
