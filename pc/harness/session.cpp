#include "pc/harness/session.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "pc/hardware/os.h"

namespace pc::harness {
namespace {

constexpr long POLL_STEP_US = 300;
constexpr double END_GRACE_S = 2.0;
constexpr int OUTPUT_PIPE_BYTES = 1 << 20;

double now_s() { return static_cast<double>(monotonic_us()) * 1e-6; }

std::string current_directory() {
  char buffer[PATH_MAX] = {0};
  return getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string(".");
}

bool executable_file(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The path to exec: relative paths against our own directory, bare names
// on PATH. Empty when a bare name is nowhere on PATH.
std::string resolve_program(const std::string& name) {
  if (name.find('/') != std::string::npos) {
    return name[0] == '/' ? name : current_directory() + "/" + name;
  }
  const char* path_variable = std::getenv("PATH");
  const std::string path = path_variable != nullptr ? path_variable : "/usr/local/bin:/usr/bin:/bin";
  size_t begin = 0;
  for (;;) {
    const size_t end = path.find(':', begin);
    std::string dir = path.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    if (dir.empty() || dir[0] != '/') dir.insert(0, dir.empty() ? current_directory() : current_directory() + "/");
    std::string candidate = dir;
    candidate.append("/").append(name);
    if (executable_file(candidate)) return candidate;
    if (end == std::string::npos) return std::string();
    begin = end + 1;
  }
}

// This process's environment with the machine variable naming fd.
std::vector<std::string> chain_environment(int fd) {
  const std::string prefix = std::string(MACHINE_FD_VARIABLE) + "=";
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::strncmp(*e, prefix.c_str(), prefix.size()) != 0) env.emplace_back(*e);
  }
  env.push_back(prefix + std::to_string(fd));
  return env;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  out.reserve(strings.size() + 1);
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// In the forked child: only async-signal-safe calls until exec.
[[noreturn]] void start_child(pid_t parent, int machine_fd, const int output_fds[2], int status_fd, const char* cwd,
                              const char* path, char* const argv[], char* const envp[]) {
  // The chain does not outlive its hardware side.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(127);
  dup2(output_fds[0], STDOUT_FILENO);
  dup2(output_fds[1], STDERR_FILENO);
  if (fcntl(machine_fd, F_SETFD, 0) != 0) report_start_failure(status_fd, STAGE_EXEC, errno);
  if (cwd[0] != '\0' && chdir(cwd) != 0) report_start_failure(status_fd, STAGE_CWD, errno);
  execve(path, argv, envp);
  report_start_failure(status_fd, STAGE_EXEC, errno);
}

}  // namespace

Session::Session(double timeout_s, KeyboardLayout keyboard) : timeout_s_(timeout_s), keyboard_layout_(keyboard) {}

Session::~Session() {
  end_chain();
  for (const Stream& s : streams_) {
    if (s.fd >= 0) close(s.fd);
  }
  if (machine_fd_ >= 0) close(machine_fd_);
  if (machine_ != nullptr) munmap(machine_, sizeof(MachineBlock));
}

bool Session::start(const std::vector<std::string>& argv, const std::string& cwd, std::string& error,
                    const std::string& programs) {
  if (machine_ != nullptr) {
    error = "this session has started its chain already";
    return false;
  }
  if (argv.empty() || argv[0].empty()) {
    error = "no program to start";
    return false;
  }
  const std::string path = resolve_program(argv[0]);
  if (path.empty()) {
    error = argv[0] + ": not found on PATH";
    return false;
  }
  std::string folder = programs.empty() ? path.substr(0, path.rfind('/')) : programs;
  if (!folder.empty() && folder[0] != '/') folder = current_directory() + "/" + folder;
  if (folder.empty()) folder = "/";
  machine_ = create_machine(machine_fd_);
  if (machine_ == nullptr) {
    error = std::string("cannot create the machine: ") + std::strerror(errno);
    return false;
  }
  // Only the chain inherits the machine, not other children of ours.
  if (fcntl(machine_fd_, F_SETFD, FD_CLOEXEC) != 0) {
    error = std::string("cannot keep the machine to the chain: ") + std::strerror(errno);
    return false;
  }
  machine_->hardware.store(HARDWARE_HARNESS);
  machine_->keyboard.store(keyboard_layout_);
  keyboard_ = std::make_unique<KeyboardBuffer>(*machine_);
  if (!set_program_folder(*machine_, folder)) {
    error = "the program folder's path is too long: " + folder;
    return false;
  }

  // Standard output and standard error, each a pipe of its own; the start
  // pipe says when the start failed.
  int pipes[2][2] = {{-1, -1}, {-1, -1}};
  int status_pipe[2] = {-1, -1};
  const auto close_all = [&] {
    for (int fd : {pipes[0][0], pipes[0][1], pipes[1][0], pipes[1][1], status_pipe[0], status_pipe[1]}) {
      if (fd >= 0) close(fd);
    }
  };
  if (pipe2(pipes[0], O_CLOEXEC) != 0 || pipe2(pipes[1], O_CLOEXEC) != 0 || pipe2(status_pipe, O_CLOEXEC) != 0) {
    error = std::string("cannot make a pipe: ") + std::strerror(errno);
    close_all();
    return false;
  }
  // A pipe refused a larger size (EPERM: above the system's pipe-max-size)
  // keeps its default one: the chain then waits sooner for the harness to
  // read, nothing worse. Reading the output must never block the harness.
  for (const auto& p : pipes) {
    if ((fcntl(p[0], F_SETPIPE_SZ, OUTPUT_PIPE_BYTES) < 0 && errno != EPERM) || fcntl(p[0], F_SETFL, O_NONBLOCK) != 0) {
      error = std::string("cannot make a pipe: ") + std::strerror(errno);
      close_all();
      return false;
    }
  }

  std::vector<std::string> args = argv;
  std::vector<std::string> env = chain_environment(machine_fd_);
  std::vector<char*> arg_pointers = pointers(args);
  std::vector<char*> env_pointers = pointers(env);
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child == 0) {
    const int write_ends[2] = {pipes[0][1], pipes[1][1]};
    start_child(parent, machine_fd_, write_ends, status_pipe[1], cwd.c_str(), path.c_str(), arg_pointers.data(),
                env_pointers.data());
  }
  const int fork_errno = errno;
  for (int* fd : {&pipes[0][1], &pipes[1][1], &status_pipe[1]}) {
    close(*fd);
    *fd = -1;
  }
  if (child < 0) {
    close_all();
    error = std::string("cannot fork: ") + std::strerror(fork_errno);
    return false;
  }

  // The start pipe closes on a successful exec; a failure arrives as data.
  std::string report;
  for (;;) {
    char buffer[64];
    const ssize_t got = read(status_pipe[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    report.append(buffer, static_cast<size_t>(got));
  }
  close(status_pipe[0]);
  status_pipe[0] = -1;
  if (!report.empty()) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    close_all();
    StartStage stage = STAGE_EXEC;
    int error_number = 0;
    const char* reason =
        parse_start_failure(report, stage, error_number) ? std::strerror(error_number) : "unknown failure";
    error = stage == STAGE_CWD ? cwd + ": cannot change to this directory: " + reason
                               : argv[0] + ": cannot start: " + reason;
    return false;
  }
  pid_ = child;
  streams_[0].fd = pipes[0][0];
  streams_[1].fd = pipes[1][0];
  running_ = true;
  deadline_s_ = now_s() + timeout_s_;
  return true;
}

bool Session::input_waiting() const { return keyboard_->empty() && program_waits_for_key(*machine_); }

void Session::read_output() {
  char buffer[65536];
  for (Stream& s : streams_) {
    while (s.fd >= 0) {
      const ssize_t n = read(s.fd, buffer, sizeof buffer);
      if (n > 0) {
        s.text.append(buffer, static_cast<size_t>(n));
        // What the chain says on standard error stays where it would go.
        if (s.echo_fd >= 0 && write(s.echo_fd, buffer, static_cast<size_t>(n)) < 0) s.echo_fd = -1;
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else if (n == 0) {
        close(s.fd);  // every writer has closed it
        s.fd = -1;
      } else {
        break;  // drained for now
      }
    }
  }
}

void Session::pump(long wait_us) {
  if (running_) keyboard_->feed();
  if (wait_us > 0) {
    const timespec step{0, wait_us * 1000L};
    pollfd polls[2] = {{streams_[0].fd, POLLIN, 0}, {streams_[1].fd, POLLIN, 0}};
    if (streams_[0].fd >= 0 || streams_[1].fd >= 0) {
      ppoll(polls, 2, &step, nullptr);  // a negative fd is passed over
    } else {
      sleep_us(wait_us);
    }
  }
  read_output();
  if (!running_) return;
  int status = 0;
  const pid_t reaped = waitpid(pid_, &status, WNOHANG);
  if (reaped == pid_ || (reaped < 0 && errno == ECHILD)) {
    running_ = false;
    wait_status_ = status;
    // The chain has gone: what it wrote is all in the pipes now.
    read_output();
  }
}

void Session::give_up() {
  timed_out_ = true;
  end_chain();
}

template <typename Done>
bool Session::wait_until(Done done) {
  if (timed_out_) return false;
  for (;;) {
    pump(0);
    if (!running_ || done()) return true;
    if (now_s() >= deadline_s_) {
      give_up();
      return false;
    }
    pump(POLL_STEP_US);
  }
}

bool Session::wait_for_input() {
  return wait_until([this] { return input_waiting(); });
}

bool Session::tap(ScanKey key) {
  if (!wait_for_input()) return false;
  if (!running_) return true;
  MachineBlock& m = *machine_;
  // However long the program takes to read again, the key stays down
  // until it has taken the whole make.
  keyboard_->queue_key(key, true);
  const bool read = wait_until([&] { return keyboard_->empty() && program_took_bytes(m, bytes_sent(m)); });
  if (!read) return false;
  queue_key(key, false);
  return true;
}

bool Session::press(ScanKey key) {
  if (!wait_for_input()) return false;
  queue_key(key, true);
  return true;
}

void Session::release(ScanKey key) { queue_key(key, false); }

void Session::queue_key(ScanKey key, bool make) {
  if (running_) keyboard_->queue_key(key, make);
}

bool Session::send_byte(uint8_t byte) {
  if (!wait_for_input()) return false;
  if (running_) send_keyboard_byte(*machine_, byte);
  return true;
}

bool Session::sleep_ms(uint32_t ms) {
  if (timed_out_) return false;
  const double deadline = now_s() + ms / 1000.0;
  for (double now = now_s(); now < deadline; now = now_s()) {
    if (running_ && now >= deadline_s_) {
      give_up();
      return false;
    }
    const long left_us = static_cast<long>((deadline - now) * 1e6) + 1;
    pump(left_us < POLL_STEP_US ? left_us : POLL_STEP_US);
  }
  return true;
}

bool Session::finish() {
  const bool waited = wait_for_input();
  end_chain();
  return waited;
}

void Session::end_chain() {
  pump(0);
  if (!running_) return;
  kill(pid_, SIGTERM);
  killed_ = true;
  const double deadline = now_s() + END_GRACE_S;
  while (running_ && now_s() < deadline) pump(POLL_STEP_US);
  if (!running_) return;
  kill(pid_, SIGKILL);
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  running_ = false;
  wait_status_ = status;
  read_output();
}

}  // namespace pc::harness
