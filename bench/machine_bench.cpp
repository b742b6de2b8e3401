// Figures of the emulated PC, measured on the real binaries: CPU used by a
// program that waits for a key, the time from a key event to the program's
// port read, and the time of one hand-over from execv to the next program's
// first port read.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pc/hardware/keyboard_hardware.h"
#include "pc/harness/session.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string bin_dir() { return fs::read_symlink("/proc/self/exe").parent_path().string(); }

// User plus system CPU seconds of a process so far.
double cpu_seconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string skip;
  for (int i = 0; i < 11; ++i) fields >> skip;  // state .. cmajflt
  long utime = 0, stime = 0;
  fields >> utime >> stime;
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double waiting_cpu_percent(const std::string& mode, double seconds) {
  pc::harness::Session session(30);
  std::string error;
  if (!session.start({bin_dir() + "/bench-waiter", mode}, "", error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return -1;
  }
  if (mode != "busy") session.wait_for_input();
  const double before = cpu_seconds(session.pid());
  session.sleep_ms(static_cast<uint32_t>(seconds * 1000));
  const double used = cpu_seconds(session.pid()) - before;
  session.end_chain();
  return 100.0 * used / seconds;
}

// Median microseconds from a make byte sent to the program's next port read.
double key_to_read_us(int keys) {
  pc::harness::Session session(30);
  std::string error;
  if (!session.start({bin_dir() + "/bench-waiter"}, "", error)) return -1;
  std::vector<double> us;
  for (int i = 0; i < keys; ++i) {
    session.wait_for_input();
    pc::MachineBlock& m = session.machine();
    const uint32_t reads = m.port_reads.load();
    const auto t0 = Clock::now();
    pc::send_scan_key(m, {false, 0x1E}, i % 2 == 0);
    while (m.port_reads.load() == reads) {
    }
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
  }
  session.end_chain();
  std::sort(us.begin(), us.end());
  return us[us.size() / 2];
}

// Mean microseconds of one hand-over in a chain of many.
double handover_us(int count) {
  const fs::path dir = fs::temp_directory_path() / ("nimotak-bench-" + std::to_string(getpid()));
  fs::create_directories(dir);
  fs::create_symlink(bin_dir() + "/bench-relay", dir / "bench-relay");
  pc::harness::Session session(60);
  std::string error;
  const auto t0 = Clock::now();
  if (!session.start({(dir / "bench-relay").string(), std::to_string(count)}, dir.string(), error)) return -1;
  session.finish();
  const double total = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
  fs::remove_all(dir);
  return total / (count + 1);
}

}  // namespace

int main() {
  std::printf("CPU of a program waiting for a key, 10 s: %.3f %% of one core\n", waiting_cpu_percent("", 10));
  std::printf("CPU of a program polling the port on, 3 s: %.2f %% of one core\n", waiting_cpu_percent("busy", 3));
  std::printf("key event to the program's port read:    %.1f us (median of 2000)\n", key_to_read_us(2000));
  std::printf("hand-over, execv to the next first read:  %.0f us (mean of 500)\n", handover_us(500));
  return 0;
}
