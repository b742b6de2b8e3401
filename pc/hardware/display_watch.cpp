#include "pc/hardware/display_watch.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "pc/hardware/os.h"

namespace pc {
namespace {

MachineBlock* watched = nullptr;
pid_t display = 0;

// Async-signal-safe writing of the one line.
void put(char* line, size_t& used, size_t size, const char* text) {
  while (*text != '\0' && used + 1 < size) line[used++] = *text++;
}

[[noreturn]] void end_chain_after_display(int status) {
  if (watched->window_closed.load() != 0) _exit(0);
  char line[256];
  size_t used = 0;
  if (WIFSIGNALED(status)) {
    put(line, used, sizeof line, "pc: the display was killed by signal ");
    append_decimal(line, used, sizeof line, WTERMSIG(status));
  } else {
    // The display's own word on why it ended, bounded: the block is not trusted.
    char why[DISPLAY_END_BYTES + 1];
    std::memcpy(why, watched->display_end, DISPLAY_END_BYTES);
    why[DISPLAY_END_BYTES] = '\0';
    for (char& c : why) {
      if (c != '\0' && (c < ' ' || c > '~')) c = '?';
    }
    put(line, used, sizeof line, "pc: the display ended: ");
    if (why[0] != '\0') {
      put(line, used, sizeof line, why);
    } else {
      put(line, used, sizeof line, "exit status ");
      append_decimal(line, used, sizeof line, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
  }
  line[used++] = '\n';
  ssize_t ignored = write(STDERR_FILENO, line, used);
  (void)ignored;
  _exit(1);
}

// Reaps the display when it has ended; other children are left alone.
void check_display() {
  int status = 0;
  if (display > 0 && waitpid(display, &status, WNOHANG) == display) end_chain_after_display(status);
}

void on_child(int /*signal_number*/) {
  const int saved = errno;
  check_display();
  errno = saved;
}

}  // namespace

bool display_fields_hold(const MachineBlock& m) {
  const uint32_t hardware = m.hardware.load();
  const pid_t pid = static_cast<pid_t>(m.display_pid.load());
  if (hardware != HARDWARE_DISPLAY) return (hardware == HARDWARE_NONE || hardware == HARDWARE_HARNESS) && pid == 0;
  siginfo_t info{};
  return pid > 0 && waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0;
}

void watch_display(MachineBlock& m) {
  // Only our own child: a pid in the block that is not is left alone.
  if (m.hardware.load() != HARDWARE_DISPLAY || !display_fields_hold(m)) return;
  const pid_t pid = static_cast<pid_t>(m.display_pid.load());
  watched = &m;
  display = pid;
  struct sigaction action {};
  action.sa_handler = &on_child;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART | SA_NOCLDSTOP;
  sigaction(SIGCHLD, &action, nullptr);
  check_display();
}

}  // namespace pc
