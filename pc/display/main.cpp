// pc-display: the window of the emulated PC. A program of the chain starts
// it (pc/display_start.cpp) with the machine's descriptor in the
// environment and a report pipe on the command line. It shows the visual
// page while the machine is in graphics mode, turns keys into set-1 bytes
// for the keyboard port, plays the speaker and the bell, ends the chain
// when its window is closed and ends itself when the chain has ended.
#include <SDL.h>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "pc/display/frame.h"
#include "pc/display/sdl_scancodes.h"
#include "pc/display/sound.h"
#include "pc/keyboard_hardware.h"
#include "pc/machine.h"
#include "pc/video.h"

namespace pc {
namespace {

constexpr const char* WINDOW_TITLE = "NIMO TAK";
constexpr int WINDOW_W = 1280;
constexpr int WINDOW_H = 960;
constexpr int FRAME_MS = 16;  // about 60 looks a second
// The longest the keyboard holds a byte back for a program still reading
// the one before (see KeyboardLine).
constexpr long long KEY_BYTE_HOLD_US = 40000;

long long now_us() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

// The line between keyboard and controller. A real keyboard sends its bytes
// a few milliseconds apart and a program polling port 0x60 sees each; here
// the bytes of one key (E0 48) or of a quick press and release would land
// within microseconds and a polling program would only see the last. So a
// byte waits until the program has taken the one before: it read the port
// twice since (a polling loop), or it waits for the next byte (a program
// blocked in wait_keyboard_event, e.g. for a DOS character), or at most
// KEY_BYTE_HOLD_US.
class KeyboardLine {
 public:
  explicit KeyboardLine(MachineBlock& m) : m_(m) {}

  void send_key(ScanKey key, bool make) {
    uint8_t bytes[2] = {0, 0};
    const int n = scan_key_bytes(key, make, bytes);
    for (int i = 0; i < n; ++i) send_byte(bytes[i]);
  }

 private:
  bool previous_taken() const {
    if (m_.port_reads.load() - reads_after_send_ >= 2) return true;
    return m_.waiting.load() != 0 && m_.waiting_on.load() == m_.key_events.load();
  }

  void send_byte(uint8_t byte) {
    if (sent_any_) {
      const long long deadline = sent_us_ + KEY_BYTE_HOLD_US;
      while (!previous_taken() && now_us() < deadline) {
        timespec pause{0, 200000};
        nanosleep(&pause, nullptr);
      }
    }
    send_keyboard_byte(m_, byte);
    reads_after_send_ = m_.port_reads.load();
    sent_us_ = now_us();
    sent_any_ = true;
  }

  MachineBlock& m_;
  bool sent_any_ = false;
  uint32_t reads_after_send_ = 0;
  long long sent_us_ = 0;
};

// Set once the display has reported "ok": from then on an exit that is not
// the chain's end (the X server gone, the window destroyed) ends the chain.
MachineBlock* exit_machine = nullptr;
pid_t chain_parent = 0;
bool end_chain_on_exit = false;

void end_chain(MachineBlock& m) {
  const pid_t chain = static_cast<pid_t>(m.chain_pid.load());
  if (chain > 1) kill(chain, SIGTERM);
}

void at_exit() {
  if (end_chain_on_exit && exit_machine != nullptr && getppid() == chain_parent) end_chain(*exit_machine);
}

void report(int fd, const std::string& line) {
  const std::string text = line + "\n";
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
}

[[noreturn]] void fail(int report_fd, const std::string& reason) {
  report(report_fd, reason);
  SDL_Quit();
  std::exit(1);
}

// Standard input and output go to /dev/null, so that the display does not
// hold the chain's output open; every inherited descriptor but the machine's
// and the report pipe is closed.
void detach_descriptors(int report_fd, int machine_fd) {
  const int null_fd = open("/dev/null", O_RDWR | O_CLOEXEC);
  if (null_fd >= 0) {
    dup2(null_fd, 0);
    dup2(null_fd, 1);
    close(null_fd);
  }
  std::vector<int> open_fds;
  if (DIR* dir = opendir("/proc/self/fd")) {
    const int own = dirfd(dir);
    while (dirent* entry = readdir(dir)) {
      char* end = nullptr;
      const long fd = std::strtol(entry->d_name, &end, 10);
      if (end == entry->d_name || *end != '\0') continue;
      if (fd > 2 && fd != own && fd != report_fd && fd != machine_fd) open_fds.push_back(static_cast<int>(fd));
    }
    closedir(dir);
  }
  for (int fd : open_fds) close(fd);
}

const char* variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

// SDL's video drivers for a desktop: X11 when DISPLAY names a display,
// Wayland when WAYLAND_DISPLAY does. SDL would otherwise fall back to its
// invisible "offscreen" driver when there is no display. An SDL_VIDEODRIVER
// set by the user is taken as it is. Empty with the reason when there is
// nothing to try.
std::string video_drivers(std::string& reason) {
  if (const char* chosen = variable("SDL_VIDEODRIVER")) return chosen;
  std::string drivers;
  if (variable("DISPLAY") != nullptr) drivers = "x11";
  if (variable("WAYLAND_DISPLAY") != nullptr) drivers += drivers.empty() ? "wayland" : ",wayland";
  if (drivers.empty()) reason = "no display: DISPLAY is not set";
  return drivers;
}

// Why SDL could not start its video, in the user's terms.
std::string video_failure() {
  if (const char* chosen = variable("SDL_VIDEODRIVER")) {
    return std::string("no display: ") + SDL_GetError() + " (SDL_VIDEODRIVER=" + chosen + ")";
  }
  if (const char* x11 = variable("DISPLAY")) return std::string("no display: cannot open the X display ") + x11;
  return std::string("no display: cannot open the Wayland display ") + variable("WAYLAND_DISPLAY");
}

int parse_fd(const char* text) {
  if (text == nullptr || *text == '\0') return -1;
  char* end = nullptr;
  errno = 0;
  const long fd = std::strtol(text, &end, 10);
  if (*end != '\0' || errno != 0 || fd < 0 || fd > 65535) return -1;
  return static_cast<int>(fd);
}

class Display {
 public:
  Display(MachineBlock& m, SDL_Window* window) : m_(m), window_(window), keyboard_(m), sound_(m) {
    shown_page_.assign(static_cast<size_t>(PAGE_WIDTH) * PAGE_HEIGHT, 0);
  }

  void run() {
    sound_.open();
    while (getppid() == chain_parent) {
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, FRAME_MS)) {
        handle(event);
        while (SDL_PollEvent(&event)) handle(event);
      }
      follow_video_mode();
      if (visible_) present_if_changed();
      sound_.update();
    }
  }

 private:
  void handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        close_window();
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_CLOSE: close_window(); break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_RESTORED: must_present_ = true; break;
          case SDL_WINDOWEVENT_FOCUS_LOST: release_held_keys(); break;
          default: break;
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: key(event.key.keysym.scancode, event.type == SDL_KEYDOWN); break;
      default: break;
    }
  }

  // Every key goes to the machine; typematic repeats send the make code again.
  void key(SDL_Scancode scancode, bool make) {
    ScanKey scan{};
    if (closed_ || !sdl_scan_key(scancode, scan)) return;
    held_[scancode] = make;
    keyboard_.send_key(scan, make);
  }

  // Keys held while the window loses the focus would never come up.
  void release_held_keys() {
    for (int i = 0; i < SDL_KEY_ROWS; ++i) {
      if (held_[i]) key(static_cast<SDL_Scancode>(i), false);
    }
  }

  void close_window() {
    if (closed_) return;
    closed_ = true;
    end_chain(m_);
    follow_video_mode();  // hides the window; the chain's end ends the display
  }

  void follow_video_mode() {
    const bool want = !closed_ && m_.video_mode.load() == VIDEO_GRAPHICS;
    if (want == visible_) return;
    visible_ = want;
    if (want) {
      SDL_ShowWindow(window_);
      SDL_RaiseWindow(window_);
      must_present_ = true;
    } else {
      SDL_HideWindow(window_);
    }
  }

  void present_if_changed() {
    uint32_t index = m_.visual_page.load();
    if (index >= static_cast<uint32_t>(PAGE_COUNT)) index = 0;
    const uint8_t* page = &m_.pages[index][0][0];
    const size_t bytes = shown_page_.size();
    const Uint32 now = SDL_GetTicks();
    if (!must_present_) {
      if (now - presented_ticks_ < static_cast<Uint32>(FRAME_MS - 2)) return;
      if (std::memcmp(shown_page_.data(), page, bytes) == 0) return;
    }
    std::memcpy(shown_page_.data(), page, bytes);
    must_present_ = false;
    presented_ticks_ = now;
    present();
  }

  void present() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) return;
    const FrameRect r = fit_frame(surface->w, surface->h);
    if (r.w <= 0 || r.h <= 0) return;
    const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
    const SDL_Rect bars[4] = {
        {0, 0, surface->w, r.y},
        {0, r.y + r.h, surface->w, surface->h - r.y - r.h},
        {0, r.y, r.x, r.h},
        {r.x + r.w, r.y, surface->w - r.x - r.w, r.h},
    };
    for (const SDL_Rect& bar : bars) {
      if (bar.w > 0 && bar.h > 0) SDL_FillRect(surface, &bar, black);
    }
    const Uint32 format = surface->format->format;
    if ((format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) && !SDL_MUSTLOCK(surface)) {
      // The usual case: straight into the window's pixels.
      uint32_t* origin = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                     static_cast<size_t>(r.y) * surface->pitch) + r.x;
      scale_page(shown_page_.data(), EGA_PALETTE, r.w, r.h, origin, surface->pitch / 4);
      if (format == SDL_PIXELFORMAT_ARGB8888) {
        for (int y = 0; y < r.h; ++y) {
          uint32_t* row = origin + static_cast<size_t>(y) * (surface->pitch / 4);
          for (int x = 0; x < r.w; ++x) row[x] |= 0xFF000000u;
        }
      }
    } else {
      // Any other format: through a picture of our own that SDL converts.
      scale_page(shown_page_.data(), EGA_PALETTE, r.w, r.h, pixels_);
      SDL_Surface* picture =
          SDL_CreateRGBSurfaceWithFormatFrom(pixels_.data(), r.w, r.h, 32, r.w * 4, SDL_PIXELFORMAT_RGB888);
      if (picture != nullptr) {
        SDL_Rect where{r.x, r.y, r.w, r.h};
        SDL_BlitSurface(picture, nullptr, surface, &where);
        SDL_FreeSurface(picture);
      }
      pixels_.clear();
      pixels_.shrink_to_fit();
    }
    SDL_UpdateWindowSurface(window_);
  }

  MachineBlock& m_;
  SDL_Window* window_;
  KeyboardLine keyboard_;
  Sound sound_;
  bool visible_ = false;
  bool closed_ = false;
  bool must_present_ = true;
  Uint32 presented_ticks_ = 0;
  bool held_[SDL_KEY_ROWS] = {};
  std::vector<uint8_t> shown_page_;
  std::vector<uint32_t> pixels_;
};

int display_main(int argc, char** argv) {
  int report_fd = -1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--report-fd") == 0 && i + 1 < argc) {
      report_fd = parse_fd(argv[++i]);
    } else if (std::strncmp(argv[i], "--report-fd=", 12) == 0) {
      report_fd = parse_fd(argv[i] + 12);
    }
  }
  if (report_fd < 0) {
    std::fprintf(stderr, "usage: %s --report-fd N (started by a program of the chain)\n", argv[0]);
    return 2;
  }
  signal(SIGPIPE, SIG_IGN);
  chain_parent = getppid();

  const char* machine_text = std::getenv(MACHINE_FD_VARIABLE);
  const int machine_fd = parse_fd(machine_text);
  detach_descriptors(report_fd, machine_fd);
  if (machine_fd < 0) fail(report_fd, std::string("no machine: ") + MACHINE_FD_VARIABLE + " is not set");
  const char* why = nullptr;
  MachineBlock* m = map_machine(machine_fd, why);
  if (m == nullptr) fail(report_fd, std::string("no machine: ") + why);

  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  std::string no_drivers;
  const std::string drivers = video_drivers(no_drivers);
  if (drivers.empty()) fail(report_fd, no_drivers);
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  if (SDL_Init(SDL_INIT_VIDEO) != 0) fail(report_fd, video_failure());
  SDL_Window* window = SDL_CreateWindow(WINDOW_TITLE, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, WINDOW_W,
                                        WINDOW_H, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (window == nullptr) fail(report_fd, std::string("cannot open the window: ") + SDL_GetError());
  if (SDL_GetWindowSurface(window) == nullptr) fail(report_fd, std::string("cannot draw in the window: ") + SDL_GetError());
  SDL_StopTextInput();

  m->hardware.store(HARDWARE_DISPLAY);
  exit_machine = m;
  end_chain_on_exit = true;
  std::atexit(at_exit);
  report(report_fd, "ok");
  close(report_fd);

  {
    Display display(*m, window);
    display.run();
  }
  end_chain_on_exit = false;  // the chain has ended
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

}  // namespace
}  // namespace pc

int main(int argc, char** argv) { return pc::display_main(argc, argv); }

// In sanitizer builds: what the system's libraries under SDL keep until
// exit is not ours to free.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:libX11.so\nleak:libxcb.so\nleak:libSDL2-2.0.so\nleak:libasound.so\n"
         "leak:libpulse.so\nleak:libwayland-client.so\n";
}
