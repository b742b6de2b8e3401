// Measures a windowed program the way a user meets it, on the X server in
// DISPLAY: launch to the first picture (median of LAUNCHES), a key held
// 50 ms and a key let go at once (a quick tap) to the first changed pixels
// and the frames each press puts (X DAMAGE events: nothing is polled), CPU
// and wake-ups while idle and while a key is held, and resident and
// proportional memory. The program and every process it starts count
// together.
//
//   display_bench KEY -- COMMAND [ARG...]
//   display_bench --handovers ROUNDS -- COMMAND [ARG...]
//
// KEY is the key (a keysym name) that makes the program repaint. The second
// form walks the hand-overs of the program chain instead (handover_walk.h).
// Prints one "name value" line per figure.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <dirent.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "bench/handover_walk.h"
#include "bench/process_figures.h"
#include "bench/x_program.h"

namespace {

using bench::comm;
using bench::ended;
using bench::family;
using bench::now_ms;
using bench::read_text;
using bench::sleep_ms;

constexpr int KEY_PRESSES = 20;
constexpr int LAUNCHES = 7;
constexpr int MEASURE_MS = 5000;
constexpr int QUIET_MS = 300;  // a press is over when no frame came for this long
constexpr int HOLD_MS = 50;

struct Usage {
  double cpu_ns = 0;
  double switches = 0;
};

// CPU time (scheduler nanoseconds) and context switches of every thread.
Usage usage(const std::vector<pid_t>& pids) {
  Usage u;
  for (pid_t pid : pids) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (dir == nullptr) continue;
    while (dirent* e = readdir(dir)) {
      if (e->d_name[0] == '.') continue;
      const std::string task = tasks + "/" + e->d_name;
      std::istringstream sched(read_text(task + "/schedstat"));
      double ns = 0;
      sched >> ns;
      u.cpu_ns += ns;
      std::istringstream status(read_text(task + "/status"));
      for (std::string line; std::getline(status, line);) {
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) {
          u.switches += std::atof(line.substr(line.find(':') + 1).c_str());
        }
      }
    }
    closedir(dir);
  }
  return u;
}

class Bench {
 public:
  bool open() {
    x_ = bench::open_x(damage_event_);
    return x_ != nullptr;
  }

  pid_t launch(char** argv) {
    // What the last launch's window put as it closed is not this one's.
    XSync(x_, False);
    frames(0);
    start_ms_ = now_ms();
    return bench::launch_quiet(argv);
  }

  // Milliseconds from the launch to the first pixels in one of its windows.
  double first_picture_ms() {
    const double t = wait_damage(10000);
    return t < 0 ? -1 : t - start_ms_;
  }

  // A key held hold_ms (0: let go at once, in the same request to the
  // server), KEY_PRESSES times: the milliseconds from its going down to the
  // first changed pixels (median and slowest) and the frames put from then
  // until the window has been quiet for QUIET_MS (the most of any press).
  struct Presses {
    double median_ms = -1;
    double slowest_ms = -1;
    int most_frames = 0;
  };
  Presses press(const char* key, int hold_ms) {
    const KeyCode code = XKeysymToKeycode(x_, XStringToKeysym(key));
    XSetInputFocus(x_, window_, RevertToParent, CurrentTime);
    XSync(x_, False);
    std::vector<double> ms;
    Presses p;
    for (int i = 0; i < KEY_PRESSES; ++i) {
      frames(QUIET_MS);
      const double t0 = now_ms();
      XTestFakeKeyEvent(x_, code, True, CurrentTime);
      if (hold_ms == 0) XTestFakeKeyEvent(x_, code, False, CurrentTime);
      XFlush(x_);
      const double t1 = wait_damage(2000);
      int n = t1 >= 0 ? 1 : 0;
      if (hold_ms > 0) {
        const double release_at = t0 + hold_ms;
        while (now_ms() < release_at) n += frames(static_cast<int>(release_at - now_ms()) + 1, release_at);
        XTestFakeKeyEvent(x_, code, False, CurrentTime);
        XFlush(x_);
      }
      n += frames(QUIET_MS);
      p.most_frames = std::max(p.most_frames, n);
      if (t1 >= 0) ms.push_back(t1 - t0);
    }
    if (ms.empty()) return p;
    std::sort(ms.begin(), ms.end());
    p.median_ms = ms[ms.size() / 2];
    p.slowest_ms = ms.back();
    return p;
  }

  void hold(const char* key, bool down) {
    XTestFakeKeyEvent(x_, XKeysymToKeycode(x_, XStringToKeysym(key)), down ? True : False, CurrentTime);
    XFlush(x_);
  }

  void close_window() { bench::close_window(x_, window_); }

 private:
  // Handles X events until a frame is put into a window of the program
  // (returns the time) or timeout_ms passes (-1). Every new top-level window
  // gets a damage record as it is created, raw rectangles: one put is one
  // event run, its last with more unset.
  double wait_damage(int timeout_ms) {
    const double deadline = now_ms() + timeout_ms;
    for (;;) {
      while (XPending(x_) > 0) {
        XEvent event{};
        XNextEvent(x_, &event);
        if (event.type == CreateNotify && event.xcreatewindow.parent == DefaultRootWindow(x_)) {
          damages_.push_back(XDamageCreate(x_, event.xcreatewindow.window, XDamageReportRawRectangles));
        } else if (event.type == damage_event_ + XDamageNotify) {
          const auto* d = reinterpret_cast<XDamageNotifyEvent*>(&event);
          window_ = d->drawable;
          if (d->more) continue;
          return now_ms();
        }
      }
      const double left = deadline - now_ms();
      if (left <= 0) return -1;
      pollfd p{ConnectionNumber(x_), POLLIN, 0};
      poll(&p, 1, static_cast<int>(left) + 1);
    }
  }

  // The frames put until none came for quiet_ms, or until `until` (a
  // now_ms() time) when given; with 0, those already queued.
  int frames(int quiet_ms, double until = 0) {
    int n = 0;
    for (;;) {
      int wait = quiet_ms;
      if (until > 0) wait = std::min(wait, static_cast<int>(until - now_ms()) + 1);
      if (wait < 0 || wait_damage(wait) < 0) return n;
      ++n;
    }
  }

  Display* x_ = nullptr;
  int damage_event_ = 0;
  std::vector<Damage> damages_;
  Window window_ = 0;
  double start_ms_ = 0;
};

// CPU and wake-ups over MEASURE_MS: of all the processes together, then of
// each one (named by its command).
void measure_rest(const char* what, const std::vector<pid_t>& pids) {
  std::vector<Usage> before;
  for (pid_t p : pids) before.push_back(usage({p}));
  sleep_ms(MEASURE_MS);
  Usage total_before, total_after;
  for (size_t i = 0; i < pids.size(); ++i) {
    const Usage after = usage({pids[i]});
    const double cpu = 100.0 * (after.cpu_ns - before[i].cpu_ns) / (MEASURE_MS * 1e6);
    const double wakeups = (after.switches - before[i].switches) * 1000.0 / MEASURE_MS;
    std::printf("%s_cpu_percent_%s %.3f\n%s_wakeups_per_s_%s %.1f\n", what, comm(pids[i]).c_str(), cpu, what,
                comm(pids[i]).c_str(), wakeups);
    total_before.cpu_ns += before[i].cpu_ns;
    total_before.switches += before[i].switches;
    total_after.cpu_ns += after.cpu_ns;
    total_after.switches += after.switches;
  }
  std::printf("%s_cpu_percent %.3f\n", what, 100.0 * (total_after.cpu_ns - total_before.cpu_ns) / (MEASURE_MS * 1e6));
  std::printf("%s_wakeups_per_s %.1f\n", what, (total_after.switches - total_before.switches) * 1000.0 / MEASURE_MS);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 5 && std::strcmp(argv[1], "--handovers") == 0 && std::strcmp(argv[3], "--") == 0) {
    return bench::walk_handovers(std::atoi(argv[2]), argv + 4);
  }
  if (argc < 4 || std::strcmp(argv[2], "--") != 0) {
    std::fprintf(stderr, "usage: %s KEY -- COMMAND [ARG...]\n       %s --handovers ROUNDS -- COMMAND [ARG...]\n",
                 argv[0], argv[0]);
    return 2;
  }
  const char* key = argv[1];
  Bench bench;
  if (!bench.open()) {
    std::fprintf(stderr, "display_bench: no X display with the DAMAGE and XTEST extensions\n");
    return 1;
  }
  // The first picture, launch after launch (each closed again).
  std::vector<double> firsts;
  for (int i = 0; i < LAUNCHES; ++i) {
    const pid_t pid = bench.launch(argv + 3);
    firsts.push_back(bench.first_picture_ms());
    sleep_ms(300);
    bench.close_window();
    if (!ended(pid)) return 1;
  }
  std::sort(firsts.begin(), firsts.end());
  std::printf("first_picture_ms %.1f\nfirst_picture_ms_min %.1f\nfirst_picture_ms_max %.1f\n", firsts[LAUNCHES / 2],
              firsts.front(), firsts.back());

  const pid_t pid = bench.launch(argv + 3);
  bench.first_picture_ms();
  sleep_ms(1000);
  const Bench::Presses held = bench.press(key, HOLD_MS);
  std::printf("key_to_pixels_ms %.2f\nkey_to_pixels_ms_max %.2f\nkey_frames_max %d\n", held.median_ms, held.slowest_ms,
              held.most_frames);
  const Bench::Presses tap = bench.press(key, 0);
  std::printf("tap_to_pixels_ms %.2f\ntap_to_pixels_ms_max %.2f\ntap_frames_max %d\n", tap.median_ms, tap.slowest_ms,
              tap.most_frames);
  sleep_ms(1000);
  const std::vector<pid_t> pids = family(pid);
  measure_rest("idle", pids);
  bench.hold("Shift_L", true);
  sleep_ms(500);
  measure_rest("held_key", pids);
  bench.hold("Shift_L", false);
  bench::print_memory("", pids);
  bench.close_window();
  return ended(pid) ? 0 : 1;
}
