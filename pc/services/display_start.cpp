#include "pc/services/display_start.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "pc/hardware/display_watch.h"
#include "pc/hardware/os.h"
#include "pc/services/program_machine.h"

namespace pc {
namespace {

std::string display_path() {
  char exe[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return DISPLAY_PROGRAM;  // exec fails and says why
  std::string path(exe, static_cast<size_t>(n));
  const size_t slash = path.rfind('/');
  path.resize(slash == std::string::npos ? 0 : slash + 1);
  return path + DISPLAY_PROGRAM;
}

// In the child between fork and exec: async-signal-safe calls only.
[[noreturn]] void exec_display(const char* path, int report_fd, char* const argv[]) {
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  if (fcntl(report_fd, F_SETFD, 0) != 0) report_start_failure(report_fd, STAGE_EXEC, errno);
  execv(path, argv);
  report_start_failure(report_fd, STAGE_EXEC, errno);
}

long long now_ms() { return monotonic_us() / 1000; }

// Reads one line from fd until a newline, end of file or the deadline.
// Returns false on timeout.
bool read_report(int fd, std::string& line) {
  const long long deadline = now_ms() + DISPLAY_REPORT_SECONDS * 1000LL;
  char buffer[256];
  for (;;) {
    const long long left = deadline - now_ms();
    if (left <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return true;  // end of file: whatever came is the report
    line.append(buffer, static_cast<size_t>(n));
    const size_t newline = line.find('\n');
    if (newline != std::string::npos) {
      line.resize(newline);
      return true;
    }
    if (line.size() > 4096) return true;
  }
}

void reap(pid_t pid) {
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

bool start_display(std::string& reason) {
  machine();  // the display inherits the machine's descriptor through the environment
  const std::string path = display_path();

  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    reason = std::string("cannot start the display: ") + std::strerror(errno);
    return false;
  }
  const std::string fd_text = std::to_string(report[1]);
  const char* argv[] = {path.c_str(), "--report-fd", fd_text.c_str(), nullptr};

  const pid_t pid = fork();
  if (pid < 0) {
    reason = std::string("cannot start the display: ") + std::strerror(errno);
    close(report[0]);
    close(report[1]);
    return false;
  }
  if (pid == 0) exec_display(path.c_str(), report[1], const_cast<char* const*>(argv));
  close(report[1]);

  std::string line;
  const bool answered = read_report(report[0], line);
  close(report[0]);
  if (answered && line == "ok") {
    MachineBlock& m = machine();
    m.display_pid.store(static_cast<int32_t>(pid));
    watch_display(m);
    return true;
  }

  StartStage stage = STAGE_EXEC;
  int error_number = 0;
  if (!answered) kill(pid, SIGKILL);
  reap(pid);
  if (!answered) {
    reason = "the display did not report within " + std::to_string(DISPLAY_REPORT_SECONDS) + " s";
  } else if (parse_start_failure(line, stage, error_number)) {
    reason = std::string("cannot start the display: ") + std::strerror(error_number);
  } else if (line.empty()) {
    reason = "the display ended without a report";
  } else {
    reason = line;
  }
  return false;
}

}  // namespace pc
