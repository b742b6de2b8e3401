// The display process on a real X server (our own Xvfb): the window shows
// the visual page scaled to 4:3, follows the video mode, keys typed with
// xdotool reach the keyboard port as set-1 bytes, closing the window ends
// the chain and the chain's end ends the display; without a display the
// graphics start-up fails with a one-line reason and leaves nothing behind.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "pc/hardware/ega_palette.h"
#include "pc/hardware/keyboard_hardware.h"
#include "pc/hardware/machine.h"
#include "pc/hardware/os.h"
#include "pc/services/display_notify.h"
#include "pc/services/keyboard.h"
#include "progress/store.h"
#include "shared/program_chain.h"
#include "tests/pc/display_test_x11.h"
#include "tests/pc/programs/display-pattern.h"

namespace {

constexpr int START_MS = 15000;  // a start-up on a busy 2-core machine
constexpr int STEP_MS = 5000;    // one key, one picture, one exit

long long now_ms() { return pc::monotonic_us() / 1000; }

void sleep_ms(int ms) { pc::sleep_us(static_cast<int64_t>(ms) * 1000); }

// Polls until done() or the time is up.
bool eventually(int timeout_ms, const std::function<bool()>& done) {
  const long long deadline = now_ms() + timeout_ms;
  for (;;) {
    if (done()) return true;
    if (now_ms() >= deadline) return false;
    sleep_ms(20);
  }
}

// The environment for children: ours without the variables that would
// change where SDL or the machine goes, plus `set` (an empty value unsets).
std::vector<std::string> child_environment(const std::map<std::string, std::string>& set) {
  const char* dropped[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER", pc::MACHINE_FD_VARIABLE};
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    bool drop = set.count(name) != 0;
    for (const char* d : dropped) drop = drop || name == d;
    if (!drop) env.push_back(entry);
  }
  for (const auto& [name, value] : set) {
    if (!value.empty()) env.push_back(std::string(name).append("=").append(value));
  }
  return env;
}

struct Child {
  pid_t pid = -1;
  int out = -1;  // its standard output
  int err = -1;  // its standard error, when captured
};

// Starts argv[0] (a path, or a name looked up in PATH) with env, in cwd
// when given; standard output to a pipe, standard error to another one when
// capture_err (else to ours), standard input from /dev/null.
Child spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, bool capture_err = false,
            const std::string& cwd = "") {
  int out[2];
  int err[2] = {-1, -1};
  if (pipe2(out, O_CLOEXEC) != 0) return Child{};
  if (capture_err && pipe2(err, O_CLOEXEC) != 0) return Child{};
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // a test that dies takes the probe with it
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(127);
    const int null_fd = open("/dev/null", O_RDONLY);
    dup2(null_fd, 0);
    dup2(out[1], 1);
    if (capture_err) dup2(err[1], 2);
    execvpe(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  close(out[1]);
  if (capture_err) close(err[1]);
  return Child{pid, out[0], err[0]};
}

// Reads what fd gives until end of file or the time is up.
std::string read_all(int fd, int timeout_ms) {
  std::string text;
  const long long deadline = now_ms() + timeout_ms;
  char buffer[65536];
  for (;;) {
    const long long left = deadline - now_ms();
    if (left <= 0) break;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) break;
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  return text;
}

// Waits for a child to end; its wait status, or -1 when the time is up.
int wait_exit(pid_t pid, int timeout_ms) {
  int status = -1;
  const bool ended = eventually(timeout_ms, [&] { return waitpid(pid, &status, WNOHANG) == pid; });
  return ended ? status : -1;
}

struct CommandRun {
  int status = -1;
  std::string out;
};

// Runs a command to its end: its standard output and wait status.
CommandRun run(const std::vector<std::string>& args, const std::vector<std::string>& env, int timeout_ms = STEP_MS) {
  Child c = spawn(args, env);
  CommandRun r;
  if (c.pid < 0) return r;
  r.out = read_all(c.out, timeout_ms);
  close(c.out);
  r.status = wait_exit(c.pid, timeout_ms);
  if (r.status == -1) {
    kill(c.pid, SIGKILL);
    waitpid(c.pid, nullptr, 0);
  }
  return r;
}

// Lines of a child's output, read with a timeout.
class Lines {
 public:
  explicit Lines(int fd) : fd_(fd) {}
  // The next line, or "<timeout>" / "<end>".
  std::string next(int timeout_ms = STEP_MS) {
    const long long deadline = now_ms() + timeout_ms;
    for (;;) {
      const size_t newline = buffer_.find('\n');
      if (newline != std::string::npos) {
        std::string line = buffer_.substr(0, newline);
        buffer_.erase(0, newline + 1);
        return line;
      }
      const long long left = deadline - now_ms();
      if (left <= 0) return "<timeout>";
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
      char chunk[256];
      const ssize_t n = read(fd_, chunk, sizeof chunk);
      if (n <= 0) return "<end>";
      buffer_.append(chunk, static_cast<size_t>(n));
    }
  }

 private:
  int fd_;
  std::string buffer_;
};

// Fields of /proc/<pid>/stat: state, parent, command name.
struct ProcInfo {
  bool exists = false;
  char state = '?';
  pid_t ppid = 0;
  std::string comm;
};

// The whole of a file of /proc, open at fd. False when it cannot be read:
// its process (or thread) ended after the open, and the read fails.
bool read_proc_file(int fd, std::string& text) {
  text.clear();
  char chunk[512];
  for (;;) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    text.append(chunk, static_cast<size_t>(n));
  }
}

// The same by path; false when there is no such file or it cannot be read.
bool read_proc_file(const std::string& path, std::string& text) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool read = read_proc_file(fd, text);
  close(fd);
  return read;
}

// A process that has ended, or ends while it is read, does not exist.
ProcInfo proc_info(pid_t pid) {
  ProcInfo info;
  std::string text;
  if (!read_proc_file("/proc/" + std::to_string(pid) + "/stat", text)) return info;
  const size_t open = text.find('(');
  const size_t close = text.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close + 4 > text.size()) return info;
  info.exists = true;
  info.comm = text.substr(open + 1, close - open - 1);
  std::istringstream rest(text.substr(close + 2));
  rest >> info.state >> info.ppid;
  return info;
}

// Processes (zombies too) called `comm` whose parent is `parent`.
std::vector<pid_t> children_named(pid_t parent, const std::string& comm) {
  std::vector<pid_t> found;
  if (DIR* dir = opendir("/proc")) {
    while (dirent* entry = readdir(dir)) {
      char* end = nullptr;
      const long pid = std::strtol(entry->d_name, &end, 10);
      if (end == entry->d_name || *end != '\0') continue;
      const ProcInfo info = proc_info(static_cast<pid_t>(pid));
      if (info.exists && info.ppid == parent && info.comm == comm) found.push_back(static_cast<pid_t>(pid));
    }
    closedir(dir);
  }
  return found;
}

// Reaps children that have ended (orphans of earlier probes come to us).
void reap_ended_children() {
  while (waitpid(-1, nullptr, WNOHANG) > 0) {
  }
}

// A process is gone when it no longer exists or is a zombie; a zombie of
// ours (we are the subreaper) is reaped here.
bool process_gone(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, WNOHANG) == pid) return true;
  const ProcInfo info = proc_info(pid);
  return !info.exists || info.state == 'Z';
}

std::string link_target(const std::string& path) {
  char target[4096];
  const ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
  return n > 0 ? std::string(target, static_cast<size_t>(n)) : std::string();
}

// ---- XWD screenshots ----

struct Image {
  int w = 0;
  int h = 0;
  std::vector<uint32_t> rgb;  // 0xRRGGBB
  uint32_t at(int x, int y) const { return rgb[static_cast<size_t>(y) * w + x]; }
};

uint32_t be32(const std::string& s, size_t at) {
  return (static_cast<uint32_t>(static_cast<uint8_t>(s[at])) << 24) |
         (static_cast<uint32_t>(static_cast<uint8_t>(s[at + 1])) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(s[at + 2])) << 8) | static_cast<uint8_t>(s[at + 3]);
}

uint32_t channel(uint32_t pixel, uint32_t mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  const uint32_t value = (pixel & mask) >> shift;
  const uint32_t top = mask >> shift;
  return top == 255 ? value : value * 255 / top;
}

// Decodes an XWD file (X Window Dump, version 7, ZPixmap, 24 or 32 bits a
// pixel, TrueColor); false with the reason when it is something else.
bool decode_xwd(const std::string& data, Image& image, std::string& why) {
  if (data.size() < 100) {
    why = "short XWD file (" + std::to_string(data.size()) + " bytes)";
    return false;
  }
  uint32_t h[25];
  for (int i = 0; i < 25; ++i) h[i] = be32(data, static_cast<size_t>(i) * 4);
  const uint32_t header_size = h[0], version = h[1], format = h[2], width = h[4], height = h[5];
  const uint32_t byte_order = h[7], bits_per_pixel = h[11], bytes_per_line = h[12];
  const uint32_t red_mask = h[14], green_mask = h[15], blue_mask = h[16], ncolors = h[19];
  if (version != 7 || format != 2 || (bits_per_pixel != 32 && bits_per_pixel != 24)) {
    why = "unexpected XWD kind";
    return false;
  }
  const size_t pixels_at = header_size + static_cast<size_t>(ncolors) * 12;
  if (data.size() < pixels_at + static_cast<size_t>(bytes_per_line) * height) {
    why = "truncated XWD file";
    return false;
  }
  image.w = static_cast<int>(width);
  image.h = static_cast<int>(height);
  image.rgb.assign(static_cast<size_t>(width) * height, 0);
  const int bytes = static_cast<int>(bits_per_pixel / 8);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const size_t at = pixels_at + static_cast<size_t>(y) * bytes_per_line + static_cast<size_t>(x) * bytes;
      uint32_t pixel = 0;
      for (int b = 0; b < bytes; ++b) {
        const uint32_t v = static_cast<uint8_t>(data[at + b]);
        pixel |= byte_order == 0 ? v << (8 * b) : v << (8 * (bytes - 1 - b));
      }
      image.rgb[static_cast<size_t>(y) * width + x] =
          (channel(pixel, red_mask) << 16) | (channel(pixel, green_mask) << 8) | channel(pixel, blue_mask);
    }
  }
  return true;
}

std::string hex(uint32_t v) {
  char text[16];
  std::snprintf(text, sizeof text, "%06X", v);
  return text;
}

// Compares the centre of every pattern block, at its place in the largest
// centred 4:3 rectangle of the image, with the palette colour of the page's
// pattern, and a point in the middle of each black bar.
bool shows_page(const Image& image, int page, std::string& why) {
  int w = image.w, h = image.w * 3 / 4;
  if (h > image.h) {
    h = image.h;
    w = image.h * 4 / 3;
  }
  const int left = (image.w - w) / 2, top = (image.h - h) / 2;
  for (int py = DISPLAY_BLOCK_H / 2; py < pc::PAGE_HEIGHT; py += DISPLAY_BLOCK_H) {
    for (int px = DISPLAY_BLOCK_W / 2; px < pc::PAGE_WIDTH; px += DISPLAY_BLOCK_W) {
      const int x = left + static_cast<int>((px + 0.5) * w / pc::PAGE_WIDTH);
      const int y = top + static_cast<int>((py + 0.5) * h / pc::PAGE_HEIGHT);
      const uint32_t want = pc::EGA_PALETTE[display_pattern(page, px, py)];
      if (image.at(x, y) != want) {
        why = "page pixel (" + std::to_string(px) + "," + std::to_string(py) + ") at window (" + std::to_string(x) +
              "," + std::to_string(y) + ") is " + hex(image.at(x, y)) + ", not " + hex(want);
        return false;
      }
    }
  }
  const int bars[][2] = {{left / 2, image.h / 2},
                         {image.w - 1 - left / 2, image.h / 2},
                         {image.w / 2, top / 2},
                         {image.w / 2, image.h - 1 - top / 2}};
  for (int i = 0; i < 4; ++i) {
    const bool has_bar = i < 2 ? left > 0 : top > 0;
    if (has_bar && image.at(bars[i][0], bars[i][1]) != 0) {
      why = "the bar at (" + std::to_string(bars[i][0]) + "," + std::to_string(bars[i][1]) + ") is not black";
      return false;
    }
  }
  return true;
}

// ---- the X server ----

class XServer {
 public:
  bool start() {
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) return false;
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (fcntl(ready[1], F_SETFD, 0) != 0) _exit(127);
      const int null_fd = open("/dev/null", O_RDWR);
      dup2(null_fd, 0);
      dup2(null_fd, 1);
      dup2(null_fd, 2);
      const std::string fd_text = std::to_string(ready[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd_text.c_str(), "-screen", "0", "1600x1200x24", "-nolisten", "tcp",
             "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(ready[1]);
    // Xvfb picks a free display number and writes it when it accepts clients.
    Lines lines(ready[0]);
    const std::string number = lines.next(START_MS);
    close(ready[0]);
    if (number.empty() || number[0] < '0' || number[0] > '9') {
      stop();
      return false;
    }
    name_ = ":" + number;
    return true;
  }

  void stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      if (wait_exit(pid_, STEP_MS) == -1) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
      }
    }
    pid_ = -1;
  }

  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

bool have_program(const char* name) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (access((dir + "/" + name).c_str(), X_OK) == 0) return true;
  }
  return false;
}

// ---- the fixture: a probe chain on its own X server ----

class DisplayOnX : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const char* tool : {"Xvfb", "xdotool", "xwd"}) {
      if (!have_program(tool)) {
        *missing_ = std::string("no ") + tool;
        return;
      }
    }
    server_ = new XServer;
    if (!server_->start()) {
      delete server_;
      server_ = nullptr;
      *missing_ = "Xvfb did not start";
    }
  }
  static void TearDownTestSuite() {
    if (server_ != nullptr) server_->stop();
    delete server_;
    server_ = nullptr;
  }

  void SetUp() override {
    // These are the only tests of the window: on a CI machine (CI=true)
    // what they need is there, and a run without it fails.
    const char* ci = std::getenv("CI");
    if (server_ == nullptr && ci != nullptr && std::string(ci) == "true") FAIL() << *missing_ << " (CI=true)";
    if (server_ == nullptr) GTEST_SKIP() << *missing_;
    // Orphans of the probe come to us, so that we can see them end.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    env_ = child_environment({{"DISPLAY", server_->name()}, {"SDL_AUDIODRIVER", "dummy"}});
  }

  void TearDown() override {
    if (machine_ != nullptr) munmap(machine_, sizeof(pc::MachineBlock));
    if (probe_.out >= 0) close(probe_.out);
    if (probe_.err >= 0) close(probe_.err);
    for (pid_t pid : {probe_.pid, display_pid_}) {
      if (pid > 0 && !process_gone(pid)) {
        kill(pid, SIGKILL);
        eventually(STEP_MS, [&] { return process_gone(pid); });
      }
    }
    reap_ended_children();
  }

  // Starts display-probe and waits until its window shows; with a folder,
  // the probe linked there, started by that path in that folder, as the
  // first program of a chain is.
  void start_probe(const std::string& folder = "") {
    probe_ = folder.empty() ? spawn({DISPLAY_PROBE_PATH}, env_, true)
                            : spawn({folder + "/display-probe"}, env_, true, folder);
    ASSERT_GT(probe_.pid, 0);
    lines_ = std::make_unique<Lines>(probe_.out);
    const std::string ready = lines_->next(START_MS);
    ASSERT_EQ(ready.rfind("ready ", 0), 0u) << ready;

    // The machine, through the probe's descriptor.
    const std::string path = "/proc/" + std::to_string(probe_.pid) + "/fd/" + ready.substr(6);
    const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0) << path;
    const char* why = nullptr;
    machine_ = pc::map_machine(fd, why);
    close(fd);
    ASSERT_NE(machine_, nullptr) << why;
    ASSERT_NO_FATAL_FAILURE(find_window(START_MS));
  }

  // The probe's display and its window, once it shows.
  void find_window(int timeout_ms) {
    ASSERT_TRUE(eventually(timeout_ms, [&] {
      const std::vector<pid_t> found = children_named(probe_.pid, "pc-display");
      if (found.size() == 1) display_pid_ = found[0];
      return found.size() == 1;
    })) << "no pc-display child of the probe";
    ASSERT_TRUE(eventually(timeout_ms, [&] { return !visible_window().empty(); })) << "no window shows";
    window_ = visible_window();
  }

  // True while the display has SDL's audio thread (an open audio device).
  bool has_audio_thread() const {
    bool found = false;
    const std::string tasks = "/proc/" + std::to_string(display_pid_) + "/task";
    if (DIR* dir = opendir(tasks.c_str())) {
      while (dirent* entry = readdir(dir)) {
        std::string name;
        found =
            found || (read_proc_file(tasks + "/" + entry->d_name + "/comm", name) && name.rfind("SDLAudio", 0) == 0);
      }
      closedir(dir);
    }
    return found;
  }

  // Draws the pattern of `pattern` onto a page of the machine.
  void draw_pattern(int page, int pattern) {
    for (int y = 0; y < pc::PAGE_HEIGHT; ++y) {
      for (int x = 0; x < pc::PAGE_WIDTH; ++x) machine_->pages[page][y][x] = display_pattern(pattern, x, y);
    }
  }

  // The display's mapped window, or "".
  std::string visible_window() {
    const CommandRun r = run({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(display_pid_)}, env_);
    std::istringstream in(r.out);
    std::string id;
    in >> id;
    return id;
  }

  bool screenshot(Image& image, std::string& why) {
    const CommandRun r = run({"xwd", "-silent", "-id", window_}, env_);
    if (r.status != 0) {
      why = "xwd failed";
      return false;
    }
    return decode_xwd(r.out, image, why);
  }

  // Waits until the window shows `page`; on failure says what it showed.
  void expect_page_shown(int page, int w, int h) {
    std::string why = "no screenshot";
    const bool shown = eventually(STEP_MS, [&] {
      Image image;
      if (!screenshot(image, why)) return false;
      if (image.w != w || image.h != h) {
        why = "window is " + std::to_string(image.w) + "x" + std::to_string(image.h);
        return false;
      }
      return shows_page(image, page, why);
    });
    EXPECT_TRUE(shown) << "page " << page << " at " << w << "x" << h << ": " << why;
  }

  // Types one key with xdotool and expects exactly these bytes at the port.
  // The key goes by its keycode: given a modifier's name, xdotool would
  // also press the first key of that modifier (Control_L before Control_R).
  // xdotool takes a number for a keycode, but 0 to 9 for digit keys.
  void expect_key_bytes(const std::string& key, const std::vector<std::string>& bytes) {
    const int keycode = display_test::keycode_of(server_->name(), key);
    ASSERT_NE(keycode, 0) << "no keycode for " << key;
    const std::string typed = keycode >= 10 ? std::to_string(keycode) : key;
    const CommandRun r = run({"xdotool", "key", typed}, env_);
    ASSERT_EQ(r.status, 0) << "xdotool key " << key;
    for (const std::string& want : bytes) EXPECT_EQ(lines_->next(), want) << "key " << key;
  }

  static XServer* server_;
  static std::string* missing_;  // why there is no server
  std::vector<std::string> env_;
  Child probe_;
  std::unique_ptr<Lines> lines_;
  pc::MachineBlock* machine_ = nullptr;
  pid_t display_pid_ = -1;
  std::string window_;
};

XServer* DisplayOnX::server_ = nullptr;
std::string* DisplayOnX::missing_ = new std::string;

TEST_F(DisplayOnX, ShowsTheVisualPageScaledToFourByThree) {
  ASSERT_NO_FATAL_FAILURE(start_probe());
  EXPECT_EQ(machine_->hardware.load(), pc::HARDWARE_DISPLAY);
  EXPECT_EQ(machine_->video_mode.load(), pc::VIDEO_GRAPHICS);
  // 1600 × 1200 of desktop: twice 640 × 480; never smaller than once.
  expect_page_shown(0, 1280, 960);
  EXPECT_EQ(display_test::minimum_size(server_->name(), window_), "640x480");

  machine_->visual_page.store(1);
  pc::settle_page(*machine_);
  expect_page_shown(1, 1280, 960);
  machine_->visual_page.store(0);
  pc::settle_page(*machine_);
  expect_page_shown(0, 1280, 960);

  // A wider window: the picture keeps 4:3, black bars left and right.
  ASSERT_EQ(run({"xdotool", "windowsize", window_, "1000", "500"}, env_).status, 0);
  expect_page_shown(0, 1000, 500);
  // A taller one: bars above and below.
  ASSERT_EQ(run({"xdotool", "windowsize", window_, "700", "900"}, env_).status, 0);
  expect_page_shown(0, 700, 900);
  // A change on the page shows once the program settles it.
  draw_pattern(0, 1);
  pc::settle_page(*machine_);
  expect_page_shown(1, 700, 900);
}

TEST_F(DisplayOnX, ShowsOnlySettledPagesAndTheProgressOfALongDrawing) {
  ASSERT_NO_FATAL_FAILURE(start_probe());
  expect_page_shown(0, 1280, 960);
  // The probe waits for a key: what is drawn meanwhile without settling the
  // page (a program half-way through a screen) is not shown.
  draw_pattern(0, 1);
  pc::notify_display(*machine_);
  sleep_ms(400);
  Image image;
  std::string why;
  ASSERT_TRUE(screenshot(image, why)) << why;
  EXPECT_TRUE(shows_page(image, 0, why)) << "an unsettled page was shown: " << why;
  pc::settle_page(*machine_);
  expect_page_shown(1, 1280, 960);

  // A program that draws on and on without a pause shows its page every
  // 100 ms all the same.
  machine_->resting.store(0);
  pc::notify_display(*machine_);
  draw_pattern(0, 0);
  expect_page_shown(0, 1280, 960);
  machine_->resting.store(1);
}

// A key whose press changes the screen once: the program's answer shows in
// one frame (the display's own count) while the program goes on to long
// work after the key's release, also when the release was already at the
// port before the program looked again (a quick tap), so the program never
// waited for it.
TEST_F(DisplayOnX, AKeysAnswerShowsInOneFrameBeforeTheWorkAfterItsRelease) {
  struct Case {
    const char* name;
    bool released_at_once;
  };
  const Case cases[] = {
      {"the key held until the program waits for its release", false},
      {"a quick tap: released before the program looks again", true},
  };
  ASSERT_NO_FATAL_FAILURE(start_probe());
  expect_page_shown(0, 1280, 960);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const uint32_t frames = machine_->frames_presented.load();
    pc::send_keyboard_byte(*machine_, 0x2E);
    EXPECT_EQ(lines_->next(), "2E");
    ASSERT_EQ(lines_->next(), "pressed");
    if (c.released_at_once) pc::send_keyboard_byte(*machine_, 0xAE);
    kill(probe_.pid, SIGUSR2);
    if (!c.released_at_once) {
      expect_page_shown(1, 1280, 960);
      pc::send_keyboard_byte(*machine_, 0xAE);
    }
    ASSERT_EQ(lines_->next(), "released");
    // The program now works without waiting for input.
    expect_page_shown(1, 1280, 960);
    EXPECT_EQ(machine_->frames_presented.load() - frames, 1u);
    kill(probe_.pid, SIGUSR2);
    EXPECT_EQ(lines_->next(), "AE");
    expect_page_shown(0, 1280, 960);
  }
}

// At a hand-over the wait screen stays in the window until the next program
// settles a screen of its own: when the display looks at the hand-over's
// page only after the next program's graphics start-up has cleared it, and
// the next program then draws for long without a pause; and when the next
// program settles its cleared page before it draws anything (as the menu's
// click does) and then takes long to draw.
TEST_F(DisplayOnX, WaitScreenStaysUntilTheNextProgramsScreen) {
  struct Case {
    const char* name;
    uint8_t key;  // the probe's key for this kind of next program
    bool display_late;
  };
  const Case cases[] = {
      {"the display looks late, the next program draws slowly", 0x23, true},
      {"the next program settles its cleared page at once", 0x24, false},
  };
  char folder_template[] = "/tmp/display-test-chain-XXXXXX";
  ASSERT_NE(mkdtemp(folder_template), nullptr);
  const std::string folder = folder_template;
  const std::string link = folder + "/display-probe";
  ASSERT_EQ(symlink(DISPLAY_PROBE_PATH, link.c_str()), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(start_probe(folder));
    expect_page_shown(0, 1280, 960);
    // Held up, as on a busy machine.
    if (c.display_late) kill(display_pid_, SIGSTOP);
    pc::send_keyboard_byte(*machine_, c.key);
    EXPECT_EQ(lines_->next(), hex(c.key).substr(4));
    if (c.display_late) {
      sleep_ms(200);
      kill(display_pid_, SIGCONT);
    }
    ASSERT_EQ(lines_->next(START_MS), "next started");
    // The wait screen shows (a slow build takes a while to put it) and stays.
    expect_page_shown(1, 1280, 960);
    const long long until = now_ms() + 500;
    int shots = 0;
    while (now_ms() < until) {
      Image image;
      std::string why;
      ASSERT_TRUE(screenshot(image, why)) << why;
      EXPECT_TRUE(shows_page(image, 1, why)) << "shot " << shots << " while the next program starts: " << why;
      ++shots;
    }
    EXPECT_GT(shots, 1);
    ASSERT_EQ(lines_->next(START_MS), "next ready");
    expect_page_shown(0, 1280, 960);
    TearDown();
    probe_ = Child{};
    machine_ = nullptr;
    display_pid_ = -1;
  }
  unlink(link.c_str());
  rmdir(folder.c_str());
}

// Full screen is the window manager's to give: the test stands in for one
// and sees the display ask for it on a double click, and ask back on the next.
TEST_F(DisplayOnX, DoubleClickTogglesFullScreen) {
  ASSERT_NO_FATAL_FAILURE(start_probe());
  expect_page_shown(0, 1280, 960);
  display_test::WindowManagerStandIn manager(server_->name());
  ASSERT_TRUE(manager.ready());
  const std::vector<std::string> click{"xdotool", "mousemove", "--window", window_, "200", "200", "click", "1"};
  ASSERT_EQ(run(click, env_).status, 0);
  EXPECT_EQ(manager.next_full_screen_request(600), "") << "a single click";
  const std::vector<std::string> double_click{"xdotool", "mousemove", "--window", window_,   "200", "200",
                                              "click",   "--repeat",  "2",        "--delay", "50",  "1"};
  ASSERT_EQ(run(double_click, env_).status, 0);
  EXPECT_EQ(manager.next_full_screen_request(STEP_MS), "add");
  sleep_ms(600);  // apart from the last click by more than a double click
  ASSERT_EQ(run(double_click, env_).status, 0);
  EXPECT_EQ(manager.next_full_screen_request(STEP_MS), "remove");
}

TEST_F(DisplayOnX, HiddenInTextModeShownInGraphicsMode) {
  ASSERT_NO_FATAL_FAILURE(start_probe());
  machine_->video_mode.store(pc::VIDEO_TEXT);
  pc::notify_display(*machine_);
  EXPECT_TRUE(eventually(STEP_MS, [&] { return visible_window().empty(); })) << "the window stays in text mode";
  machine_->video_mode.store(pc::VIDEO_GRAPHICS);
  pc::notify_display(*machine_);
  pc::settle_page(*machine_);
  EXPECT_TRUE(eventually(STEP_MS, [&] { return !visible_window().empty(); })) << "the window does not come back";
  expect_page_shown(0, 1280, 960);
}

// Where the session has no bus, the window starts none: a dbus-launch
// first in the PATH is never run (SDL's helpers would have D-Bus start a
// bus through it, and leave its daemon behind).
TEST_F(DisplayOnX, StartsNoSessionBusWhereThereIsNone) {
  char made[] = "/tmp/nimotak-bus-XXXXXX";
  ASSERT_NE(mkdtemp(made), nullptr);
  const std::filesystem::path folder = made;
  const std::filesystem::path launched = folder / "launched";
  {
    std::ofstream launcher(folder / "dbus-launch");
    launcher << "#!/bin/sh\ntouch '" << launched.string() << "'\nexit 1\n";
  }
  std::filesystem::permissions(folder / "dbus-launch", std::filesystem::perms::owner_all);
  const char* path = std::getenv("PATH");
  env_ = child_environment({{"DISPLAY", server_->name()},
                            {"SDL_AUDIODRIVER", "dummy"},
                            {"PATH", folder.string() + ":" + (path != nullptr ? path : "/usr/bin:/bin")},
                            {"DBUS_SESSION_BUS_ADDRESS", ""},
                            {"XDG_RUNTIME_DIR", ""}});
  ASSERT_NO_FATAL_FAILURE(start_probe());
  EXPECT_FALSE(std::filesystem::exists(launched)) << "the display ran dbus-launch";
  std::filesystem::remove_all(folder);
}

TEST_F(DisplayOnX, KeysReachThePortAsSetOneBytes) {
  ASSERT_NO_FATAL_FAILURE(start_probe());
  // The display does not hold the chain's standard output.
  EXPECT_EQ(link_target("/proc/" + std::to_string(display_pid_) + "/fd/1"), "/dev/null");
  EXPECT_EQ(link_target("/proc/" + std::to_string(display_pid_) + "/fd/0"), "/dev/null");

  ASSERT_EQ(run({"xdotool", "windowfocus", "--sync", window_}, env_).status, 0);
  expect_key_bytes("a", {"1E", "9E"});
  expect_key_bytes("Up", {"E0", "48", "E0", "C8"});
  expect_key_bytes("Control_R", {"E0", "1D", "E0", "9D"});
  expect_key_bytes("F12", {"58", "D8"});
  expect_key_bytes("KP_Enter", {"E0", "1C", "E0", "9C"});
  expect_key_bytes("Shift_R", {"36", "B6"});
  expect_key_bytes("Alt_R", {"E0", "38", "E0", "B8"});
  // Shift held while A is typed.
  ASSERT_EQ(run({"xdotool", "keydown", "Shift_L", "key", "a", "keyup", "Shift_L"}, env_).status, 0);
  for (const char* want : {"2A", "1E", "9E", "AA"}) EXPECT_EQ(lines_->next(), want) << "Shift_L held, a";
  EXPECT_EQ(machine_->bios_flags.load() & (pc::BIOS_LEFT_SHIFT | pc::BIOS_RIGHT_SHIFT | pc::BIOS_CTRL | pc::BIOS_ALT),
            0);

  // Esc ends the probe, which is the whole chain; then the display ends.
  expect_key_bytes("Escape", {"01", "81"});
  const int status = wait_exit(probe_.pid, STEP_MS);
  ASSERT_NE(status, -1) << "the probe does not end";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_TRUE(eventually(STEP_MS, [&] { return process_gone(display_pid_); })) << "pc-display stays";
}

// The keyboard the display gives the machine: the launcher's choice
// (NIMOTAK_LAYOUT), else what the desktop's keymap gives for the key X
// calls BKSL (keycode 51): "\\" on a US keymap, "#" on a UK one. The US
// keyboard has no key left of Z (LSGT, keycode 94): it sends nothing.
struct KeymapCase {
  const char* name;
  const char* keymap;   // setxkbmap's layout
  const char* variant;  // and its variant, or nullptr
  const char* bksl;     // what that keymap gives for BKSL
  const char* chosen;   // NIMOTAK_LAYOUT, or nullptr
  pc::KeyboardLayout keyboard;
};
void PrintTo(const KeymapCase& c, std::ostream* os) { *os << c.name; }

class DisplayKeymap : public DisplayOnX, public testing::WithParamInterface<KeymapCase> {
 protected:
  void TearDown() override {
    if (server_ != nullptr) run({"setxkbmap", "us"}, env_);
    DisplayOnX::TearDown();
  }
};

TEST_P(DisplayKeymap, GivesTheMachineItsKeyboard) {
  const KeymapCase& c = GetParam();
  if (!have_program("setxkbmap")) GTEST_SKIP() << "no setxkbmap";
  std::vector<std::string> setxkbmap = {"setxkbmap", c.keymap};
  if (c.variant != nullptr) setxkbmap.emplace_back(c.variant);
  ASSERT_EQ(run(setxkbmap, env_).status, 0);
  if (display_test::keysym_name_of(server_->name(), 51) != c.bksl) {
    GTEST_SKIP() << "this X server did not take the " << c.keymap << " keymap (BKSL gives "
                 << display_test::keysym_name_of(server_->name(), 51) << ")";
  }
  if (c.chosen != nullptr) env_.push_back(std::string(pc::KEYBOARD_VARIABLE) + "=" + c.chosen);
  ASSERT_NO_FATAL_FAILURE(start_probe());
  EXPECT_EQ(machine_->keyboard.load(), c.keyboard);

  ASSERT_EQ(run({"xdotool", "windowfocus", "--sync", window_}, env_).status, 0);
  ASSERT_EQ(run({"xdotool", "key", "94", "key", "a"}, env_).status, 0);
  // "a" is where the keymap has it: left of S, or right of Tab on a French keymap.
  std::vector<std::string> want =
      std::string(c.keymap) == "fr" ? std::vector<std::string>{"10", "90"} : std::vector<std::string>{"1E", "9E"};
  if (!pc::keyboard_is_ansi(c.keyboard)) want.insert(want.begin(), {"56", "D6"});
  for (const std::string& w : want) EXPECT_EQ(lines_->next(), w) << "the key left of Z, then a";
}

// clang-format off
const KeymapCase keymap_cases[] = {
  // name          keymap  variant       BKSL gives     chosen    keyboard
  {"us_keymap",    "us",   nullptr,      "backslash",   nullptr,  pc::KEYBOARD_US},
  {"gb_keymap",    "gb",   nullptr,      "numbersign",  nullptr,  pc::KEYBOARD_UK},
  {"uk_chosen",    "us",   nullptr,      "backslash",   "uk",     pc::KEYBOARD_UK},
  {"us_chosen",    "gb",   nullptr,      "numbersign",  "us",     pc::KEYBOARD_US},
  {"dvorak_keymap", "us",  "dvorak",     "backslash",   nullptr,  pc::KEYBOARD_DVORAK},
  {"colemak_keymap", "us", "colemak",    "backslash",   nullptr,  pc::KEYBOARD_COLEMAK},
  {"colemak_dh_keymap", "us", "colemak_dh", "backslash", nullptr, pc::KEYBOARD_COLEMAK_DH},
  {"de_keymap",    "de",   nullptr,      "numbersign",  nullptr,  pc::KEYBOARD_DE},
  {"fr_keymap",    "fr",   nullptr,      "asterisk",    nullptr,  pc::KEYBOARD_FR},
  {"dvorak_chosen", "gb",  nullptr,      "numbersign",  "dvorak", pc::KEYBOARD_DVORAK},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(DisplayOnX, DisplayKeymap, testing::ValuesIn(keymap_cases),
                         [](const testing::TestParamInfo<KeymapCase>& info) { return std::string(info.param.name); });

// Every way the display can go: the chain ends within a second, with exit
// status 0 and nothing printed when the learner closed the window, else 1
// and one line on standard error naming the cause; no display is left.
TEST_F(DisplayOnX, ChainEndsWithinASecondWhateverBecomesOfTheDisplay) {
  struct Case {
    const char* name;
    std::function<void()> fault;
    int exit_status;
    const char* says;     // the one line on standard error; nullptr: nothing
    const char* or_says;  // what a sanitizer build, whose handler catches the crash, says instead
  };
  const Case cases[] = {
      {"window closed", [this] { ASSERT_TRUE(display_test::send_delete_window(server_->name(), window_)); }, 0, nullptr,
       nullptr},
      {"display killed", [this] { kill(display_pid_, SIGKILL); }, 1, "the display was killed by signal 9", nullptr},
      {"display crashed", [this] { kill(display_pid_, SIGSEGV); }, 1, "the display was killed by signal 11",
       "the display ended: exit status 1"},
      // xdotool windowkill drops the display's X connection.
      {"X server gone",
       [this] {
         ASSERT_EQ(run({"xdotool", "windowkill", window_}, env_).status, 0);
       },
       1, "the display ended: the connection to the window system was lost", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(start_probe());
    expect_page_shown(0, 1280, 960);
    const long long before = now_ms();
    ASSERT_NO_FATAL_FAILURE(c.fault());
    const int status = wait_exit(probe_.pid, STEP_MS);
    const long long took = now_ms() - before;
    ASSERT_NE(status, -1) << "the probe does not end";
    EXPECT_LT(took, 1000);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.exit_status) << status;
    const std::string err = read_all(probe_.err, STEP_MS);
    const std::string out = read_all(probe_.out, STEP_MS);
    EXPECT_EQ(out, "");
    if (c.says == nullptr) {
      EXPECT_EQ(err, "");
    } else if (c.or_says == nullptr || err != std::string("pc: ") + c.or_says + "\n") {
      EXPECT_EQ(err, std::string("pc: ") + c.says + "\n");
    }
    EXPECT_TRUE(eventually(STEP_MS, [&] { return process_gone(display_pid_); })) << "pc-display stays";
    TearDown();
    probe_ = Child{};
    machine_ = nullptr;
    display_pid_ = -1;
  }
}

// A display that ended while the chain handed over (its end not seen by
// the program that left) is noticed by the next program as it attaches: it
// does not wait on a machine whose display is gone.
TEST_F(DisplayOnX, NextProgramFindsTheDisplayGone) {
  ASSERT_NO_FATAL_FAILURE(start_probe());
  ASSERT_EQ(run({"xdotool", "windowfocus", "--sync", window_}, env_).status, 0);
  expect_key_bytes("e", {"12", "handing over"});
  kill(display_pid_, SIGKILL);
  const int status = wait_exit(probe_.pid, STEP_MS);
  ASSERT_NE(status, -1) << "the next program waits on";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  EXPECT_EQ(read_all(probe_.err, STEP_MS), "pc: the display was killed by signal 9\n");
}

// The display trusts no field of the block: a page number out of range and
// type-ahead indices out of order leave it working, and closing the window
// still ends the chain quietly.
TEST_F(DisplayOnX, DamagedBlockDoesNotMisleadTheDisplay) {
  ASSERT_NO_FATAL_FAILURE(start_probe());
  expect_page_shown(0, 1280, 960);
  machine_->visual_page.store(7);
  machine_->type_ahead_head.store(1000);
  machine_->type_ahead_tail.store(3);
  pc::settle_page(*machine_);
  expect_page_shown(0, 1280, 960);
  ASSERT_EQ(run({"xdotool", "windowfocus", "--sync", window_}, env_).status, 0);
  expect_key_bytes("a", {"1E", "9E"});
  EXPECT_EQ(machine_->type_ahead_tail.load() - machine_->type_ahead_head.load(), 1u) << "the a is in the buffer";

  ASSERT_TRUE(display_test::send_delete_window(server_->name(), window_));
  const int status = wait_exit(probe_.pid, STEP_MS);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_TRUE(eventually(STEP_MS, [&] { return process_gone(display_pid_); })) << "pc-display stays";
}

// Runs of sound in 16-bit mono samples: where each starts and ends, and the
// frequency of its square wave from the rising edges.
struct SoundRun {
  double start_ms;
  double length_ms;
  double hz;
};

std::vector<SoundRun> sound_runs(const std::vector<int16_t>& samples, int rate) {
  std::vector<SoundRun> runs;
  size_t i = 0;
  // A run ends at 10 ms of silence.
  const size_t gap = static_cast<size_t>(rate / 100);
  while (i < samples.size()) {
    if (samples[i] == 0) {
      ++i;
      continue;
    }
    const size_t start = i;
    size_t last = i;
    int rising = 0;
    for (; i < samples.size() && i - last <= gap; ++i) {
      if (samples[i] != 0) last = i;
      if (i > start && samples[i - 1] <= 0 && samples[i] > 0) ++rising;
    }
    const double length = static_cast<double>(last + 1 - start) / rate;
    runs.push_back(SoundRun{1000.0 * static_cast<double>(start) / rate, 1000.0 * length, rising / length});
  }
  return runs;
}

TEST_F(DisplayOnX, SpeakerAndBellSound) {
  // SDL's "disk" audio driver writes what the display plays to a file.
  char path[] = "/tmp/display-test-sound-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  env_ = child_environment({{"DISPLAY", server_->name()}, {"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", path}});
  ASSERT_NO_FATAL_FAILURE(start_probe());
  EXPECT_FALSE(has_audio_thread()) << "the audio device is open before any sound";

  // A 50 ms tone that came and went before the display looked (the audio
  // device still closed): played from the tone log. The first sound opens
  // the audio device; it stays open while sounds come less than a second
  // apart.
  auto poke = [&](const std::function<void()>& change) {
    change();
    pc::notify_display(*machine_);
  };
  poke([&] {
    machine_->tones[0] = pc::ToneEntry{550, 50};
    machine_->tone_count.store(1);
  });
  sleep_ms(300);
  poke([&] { machine_->speaker_hz.store(1000); });
  sleep_ms(400);
  poke([&] { machine_->speaker_hz.store(0); });
  sleep_ms(200);
  poke([&] { machine_->bells.fetch_add(1); });
  sleep_ms(300);
  poke([&] { machine_->speaker_hz.store(50000); });  // the key click: above hearing, silent
  sleep_ms(200);
  poke([&] { machine_->speaker_hz.store(0); });
  sleep_ms(200);
  EXPECT_TRUE(has_audio_thread());
  // A quiet second closes it.
  EXPECT_TRUE(eventually(STEP_MS, [&] { return !has_audio_thread(); })) << "the audio device stays open";

  kill(probe_.pid, SIGTERM);
  ASSERT_NE(wait_exit(probe_.pid, STEP_MS), -1);
  ASSERT_TRUE(eventually(STEP_MS, [&] { return process_gone(display_pid_); }));

  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  unlink(path);
  std::vector<int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  const std::vector<SoundRun> runs = sound_runs(samples, 44100);
  std::string seen;
  for (const SoundRun& r : runs) {
    seen += " [" + std::to_string(static_cast<int>(r.start_ms)) + " ms, " +
            std::to_string(static_cast<int>(r.length_ms)) + " ms, " + std::to_string(static_cast<int>(r.hz)) + " Hz]";
  }
  ASSERT_EQ(runs.size(), 3u) << seen;
  EXPECT_NEAR(runs[0].hz, 550, 30) << seen;
  EXPECT_NEAR(runs[0].length_ms, 50, 5) << seen;
  EXPECT_NEAR(runs[1].hz, 1000, 50) << seen;
  EXPECT_GT(runs[1].length_ms, 250) << seen;
  EXPECT_NEAR(runs[2].hz, 800, 40) << seen;
  EXPECT_NEAR(runs[2].length_ms, 100, 10) << seen;
  // 200 ms apart by the wall clock; the driver's sample clock runs short of
  // that when its thread is held up on a busy machine.
  EXPECT_GT(runs[2].start_ms, runs[1].start_ms + runs[1].length_ms + 40) << seen;
}

// The lesson runner in the window, its sound on: a wrong key, and the
// lesson's five keys typed 20 ms apart while the wrong key's 150 ms note
// sounds. The keyboard keeps every one until the lesson takes it, and the
// learner's record holds the lesson as typed.
TEST_F(DisplayOnX, KeysTypedDuringANoteAreKeptAndJudgedAsTyped) {
  char folder[] = "/tmp/display-test-lesson-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  struct Removed {
    std::string path;
    ~Removed() { std::filesystem::remove_all(path); }
  } const removed{folder};
  const std::string store_file = std::string(folder) + "/progress.sqlite";
  env_ =
      child_environment({{"DISPLAY", server_->name()}, {"SDL_AUDIODRIVER", "dummy"}, {"NIMOTAK_PROGRESS", store_file}});
  probe_ = spawn({LESSON_PATH, LAUNCH_TOKEN, "1", "ASDFJ", "1"}, env_, true, folder);
  ASSERT_GT(probe_.pid, 0);
  ASSERT_NO_FATAL_FAILURE(find_window(START_MS));
  ASSERT_EQ(run({"xdotool", "windowfocus", "--sync", window_}, env_).status, 0);
  ASSERT_EQ(run({"xdotool", "key", "--delay", "20", "g", "a", "s", "d", "f", "j"}, env_).status, 0);

  std::vector<progress::Attempt> kept;
  const bool stored = eventually(START_MS, [&] {
    struct stat st {};
    if (stat(store_file.c_str(), &st) != 0) return false;
    std::string why;
    const std::unique_ptr<progress::Store> store = progress::Store::open(store_file, why);
    kept = store != nullptr ? store->recent_attempts(1) : std::vector<progress::Attempt>{};
    return !kept.empty();
  });
  kill(probe_.pid, SIGTERM);
  wait_exit(probe_.pid, STEP_MS);
  ASSERT_TRUE(stored) << "the lesson was not finished";
  const progress::Attempt& a = kept[0];
  EXPECT_TRUE(a.finished);
  EXPECT_EQ(a.keys_done, 5);
  EXPECT_EQ(a.wrong_presses, 1);
  ASSERT_EQ(a.keys.size(), 5u);
  for (size_t i = 0; i < a.keys.size(); ++i) EXPECT_EQ(a.keys[i].presses, i == 0 ? 2 : 1) << i;
}

// ---- no display ----

class DisplayMissing : public ::testing::Test {
 protected:
  void SetUp() override {
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    reap_ended_children();
  }

  // Runs a probe that must fail; its output line and no pc-display left.
  static std::string failed_start(const std::string& probe, const std::map<std::string, std::string>& env) {
    const CommandRun r = run({probe}, child_environment(env), START_MS);
    EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 1) << r.status << " " << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    EXPECT_TRUE(children_named(getpid(), "pc-display").empty()) << "a pc-display is left behind";
    return r.out;
  }
};

TEST_F(DisplayMissing, NoDisplayVariable) {
  const std::string out = failed_start(DISPLAY_PROBE_PATH, {});
  EXPECT_EQ(out, "graphics failed: no display: DISPLAY is not set\n");
}

TEST_F(DisplayMissing, DeadDisplay) {
  int number = 7000 + getpid() % 1000;
  struct stat st {};
  while (stat(("/tmp/.X11-unix/X" + std::to_string(number)).c_str(), &st) == 0) ++number;
  const std::string name = ":" + std::to_string(number);
  const std::string out = failed_start(DISPLAY_PROBE_PATH, {{"DISPLAY", name}});
  EXPECT_EQ(out, "graphics failed: no display: cannot open the X display " + name + "\n");
}

TEST_F(DisplayMissing, NoDisplayProgramBesideTheExecutable) {
  char dir_template[] = "/tmp/display-test-XXXXXX";
  ASSERT_NE(mkdtemp(dir_template), nullptr);
  const std::string dir = dir_template;
  const std::string copy = dir + "/display-probe";
  {
    std::ifstream in(DISPLAY_PROBE_PATH, std::ios::binary);
    std::ofstream out(copy, std::ios::binary);
    out << in.rdbuf();
  }
  chmod(copy.c_str(), 0755);
  const std::string out = failed_start(copy, {{"DISPLAY", ":0"}});
  EXPECT_EQ(out, "graphics failed: cannot start the display: No such file or directory\n");
  unlink(copy.c_str());
  rmdir(dir.c_str());
}

// The helper that looks for the display among a process's children: a
// process that ends between the open of its stat file and the read is
// gone, not an error.
TEST(ProcFiles, AProcessThatEndsWhileItsStatIsReadIsGone) {
  const pid_t child = fork();
  if (child == 0) {
    pause();
    _exit(0);
  }
  ASSERT_GT(child, 0);
  const int fd = open(("/proc/" + std::to_string(child) + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  std::string text;
  EXPECT_TRUE(read_proc_file(fd, text));
  EXPECT_EQ(text.rfind(std::to_string(child) + " (", 0), 0u) << text;
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  lseek(fd, 0, SEEK_SET);
  EXPECT_FALSE(read_proc_file(fd, text));
  close(fd);
  EXPECT_FALSE(proc_info(child).exists);
}

}  // namespace
