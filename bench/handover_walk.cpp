#include "bench/handover_walk.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/process_figures.h"
#include "bench/x_program.h"

namespace bench {
namespace {

constexpr int QUIET_MS = 300;  // a hand-over is over when no frame came for this long
constexpr int SETTLE_LIMIT_MS = 5000;
constexpr int HOLD_MS = 50;         // how long a key that leaves a program is held
constexpr int TYPING_HOLD_MS = 20;  // a key typed into a lesson or a name field
// Menu entry 1's lesson, and the own lesson BENCH.LES that display-bench
// puts in the chain's folder.
constexpr const char* HOME_KEYS_LESSON = "ASDFJKL;LKJHGFDSA;AA;LS;ALSKDJFHG";
constexpr const char* OWN_LESSON = "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF";
constexpr int ATTEMPTS = 3;  // Enter taps until the program hands over
// Esc held this long stops a line of the course (1.5 s and some).
constexpr int ESC_HOLD_MS = 1700;

std::string program_of(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(in, name);
  return name;
}

// One picture copied out of the server: a hash of its pixels and whether
// every pixel is black.
struct Picture {
  uint64_t hash = 0;
  bool black = false;
};

// What one hand-over looked like: when the key went up, when each frame
// came (one put into the window each), and, in the copying walk, the
// pictures the window held.
struct Seen {
  double release_ms = 0;
  std::vector<double> frame_ms;
  std::vector<Picture> pictures;
  int unseen = 0;  // frames that were replaced before they could be copied
};

struct Handover {
  std::string kind;
  Seen seen;
};

class ChainWatch {
 public:
  ~ChainWatch() {
    if (image_ != nullptr) {
      XShmDetach(x_, &shm_);
      XDestroyImage(image_);
      shmdt(shm_.shmaddr);
    }
    if (x_ != nullptr) XCloseDisplay(x_);
  }

  bool open() {
    x_ = open_x(damage_event_);
    return x_ != nullptr && XShmQueryExtension(x_);
  }

  // Starts the chain and waits for its first picture.
  bool launch(char** argv) {
    pid_ = launch_quiet(argv);
    Seen first;
    collect(first, false, SETTLE_LIMIT_MS);
    if (window_ == 0) return false;
    XWindowAttributes a{};
    XGetWindowAttributes(x_, window_, &a);
    image_ = XShmCreateImage(x_, a.visual, static_cast<unsigned>(a.depth), ZPixmap, nullptr, &shm_,
                             static_cast<unsigned>(a.width), static_cast<unsigned>(a.height));
    if (image_ == nullptr) return false;
    shm_.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image_->bytes_per_line) * image_->height, IPC_CREAT | 0600);
    shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
    shm_.readOnly = False;
    XShmAttach(x_, &shm_);
    XSync(x_, False);
    shmctl(shm_.shmid, IPC_RMID, nullptr);  // gone once both sides let go
    XSetInputFocus(x_, window_, RevertToParent, CurrentTime);
    XSync(x_, False);
    return true;
  }

  std::string program() const { return program_of(pid_); }
  pid_t pid() const { return pid_; }

  // Holds the key for hold_ms, lets it go and watches the frames that
  // follow until the window is quiet.
  Seen tap(const char* key, int hold_ms, bool copy) {
    Seen seen;
    collect(seen, false, QUIET_MS);  // what came before is not this tap's
    seen = Seen{};
    const KeyCode code = XKeysymToKeycode(x_, XStringToKeysym(key));
    XTestFakeKeyEvent(x_, code, True, CurrentTime);
    XFlush(x_);
    sleep_ms(hold_ms);
    collect(seen, false, 0);
    seen = Seen{};
    XTestFakeKeyEvent(x_, code, False, CurrentTime);
    XFlush(x_);
    seen.release_ms = now_ms();
    collect(seen, copy, QUIET_MS);
    return seen;
  }

  // Types keys one after another, without watching the frames closely.
  void type(const std::vector<const char*>& keys) {
    for (const char* key : keys) {
      const KeyCode code = XKeysymToKeycode(x_, XStringToKeysym(key));
      XTestFakeKeyEvent(x_, code, True, CurrentTime);
      XFlush(x_);
      sleep_ms(TYPING_HOLD_MS);
      XTestFakeKeyEvent(x_, code, False, CurrentTime);
      XFlush(x_);
      Seen ignored;
      collect(ignored, false, TYPING_HOLD_MS);
    }
  }

  // Closes the window, which ends the chain; kills it after 5 s.
  bool end() {
    close_window(x_, window_);
    return ended(pid_);
  }

 private:
  // Takes X events until no frame has come for quiet_ms (at most
  // SETTLE_LIMIT_MS in all). Every put into the display's window is one
  // frame. When copying, the first frame of a batch holds the server, the
  // frames already queued are counted, and the window's picture is copied
  // before the server lets the display put the next one.
  void collect(Seen& seen, bool copy, int quiet_ms) {
    const double limit = now_ms() + SETTLE_LIMIT_MS;
    double quiet_until = now_ms() + quiet_ms;
    for (;;) {
      int batch = 0;
      bool held = false;
      while (XPending(x_) > 0) {
        XEvent event{};
        XNextEvent(x_, &event);
        if (event.type == CreateNotify && event.xcreatewindow.parent == DefaultRootWindow(x_)) {
          XDamageCreate(x_, event.xcreatewindow.window, XDamageReportRawRectangles);
        } else if (event.type == damage_event_ + XDamageNotify) {
          const auto* d = reinterpret_cast<XDamageNotifyEvent*>(&event);
          window_ = d->drawable;
          if (d->more) continue;
          seen.frame_ms.push_back(now_ms());
          ++batch;
          if (copy && !held) {
            XGrabServer(x_);
            XSync(x_, False);  // the frames put before the hold are queued now
            held = true;
          }
        }
      }
      if (held) {
        seen.pictures.push_back(copy_picture());
        seen.unseen += batch - 1;
        XUngrabServer(x_);
        XFlush(x_);
      }
      if (batch > 0) quiet_until = now_ms() + quiet_ms;
      const double left = std::min(quiet_until, limit) - now_ms();
      if (left <= 0) return;
      pollfd p{ConnectionNumber(x_), POLLIN, 0};
      poll(&p, 1, static_cast<int>(left) + 1);
    }
  }

  Picture copy_picture() {
    Picture picture;
    if (image_ == nullptr || !XShmGetImage(x_, window_, image_, 0, 0, AllPlanes)) return picture;
    uint64_t hash = 1469598103934665603ull;
    bool black = true;
    for (int y = 0; y < image_->height; ++y) {
      const auto* row =
          reinterpret_cast<const uint32_t*>(image_->data + static_cast<size_t>(y) * image_->bytes_per_line);
      for (int x = 0; x < image_->width; ++x) {
        const uint32_t rgb = row[x] & 0xFFFFFFu;
        black = black && rgb == 0;
        hash = (hash ^ rgb) * 1099511628211ull;
      }
    }
    picture.hash = hash;
    picture.black = black;
    return picture;
  }

  Display* x_ = nullptr;
  int damage_event_ = 0;
  Window window_ = 0;
  pid_t pid_ = -1;
  XShmSegmentInfo shm_{};
  XImage* image_ = nullptr;
};

// Taps key until the chain has handed over to `to` (an Enter may first
// close a confirmation); false when it never does.
bool hand_over(ChainWatch& chain, const char* key, const char* to, const char* kind, bool copy,
               std::vector<Handover>& log) {
  for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
    Seen seen = chain.tap(key, HOLD_MS, copy);
    if (chain.program() == to) {
      log.push_back(Handover{kind, seen});
      return true;
    }
  }
  std::fprintf(stderr, "display_bench: %s: no hand-over to %s (still %s)\n", kind, to, chain.program().c_str());
  return false;
}

// Holds Esc in the course until the lesson runner has handed back to the
// menu. Not timed: the course hands back while Esc is still held, before
// the release the figures count from.
bool leave_course(ChainWatch& chain) {
  chain.tap("Escape", ESC_HOLD_MS, false);
  if (chain.program() == "nimotak") return true;
  std::fprintf(stderr, "display_bench: the course did not hand back to nimotak (still %s)\n", chain.program().c_str());
  return false;
}

// Types a lesson's keys right, letters and ";" only.
void type_lesson(ChainWatch& chain, const char* keys) {
  static const char* const letters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                        "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
  std::vector<const char*> names;
  for (const char* k = keys; *k != '\0'; ++k) names.push_back(*k == ';' ? "semicolon" : letters[*k - 'A']);
  chain.type(names);
}

// One round: every hand-over of the chain at least once. With
// measure_memory, the memory of the chain's processes in the course, its
// word data read (a second after its first line, "course_rss_kib_total").
bool walk_round(ChainWatch& chain, bool copy, bool measure_memory, std::vector<Handover>& log) {
  if (!hand_over(chain, "4", "kordex", "menu_kordex", copy, log)) return false;
  if (!hand_over(chain, "Return", "nimotak", "kordex_menu", copy, log)) return false;
  if (!hand_over(chain, "1", "lesson", "menu_lesson", copy, log)) return false;
  type_lesson(chain, HOME_KEYS_LESSON);
  chain.type({"Return"});  // the results, then the progress page
  if (!hand_over(chain, "Return", "nimotak", "lesson_menu", copy, log)) return false;
  if (!hand_over(chain, "5", "kordex", "menu_kordex", copy, log)) return false;
  chain.type({"Return"});  // the list of lessons
  chain.type({"b", "e", "n", "c", "h"});
  if (!hand_over(chain, "Return", "lesson", "kordex_lesson", copy, log)) return false;
  type_lesson(chain, OWN_LESSON);
  chain.type({"Return"});
  if (!hand_over(chain, "Return", "nimotak", "lesson_menu", copy, log)) return false;
  // The typing course: its start (the word data and the record read, the
  // first line made and shown), then Esc held back to the menu.
  if (!hand_over(chain, "0", "lesson", "menu_course", copy, log)) return false;
  if (measure_memory) {
    sleep_ms(1000);
    print_memory("course_", family(chain.pid()));
  }
  return leave_course(chain);
}

bool walk(char** argv, int rounds, bool copy, std::vector<Handover>& log) {
  ChainWatch chain;
  if (!chain.open()) {
    std::fprintf(stderr, "display_bench: no X display with the DAMAGE, XTEST and MIT-SHM extensions\n");
    return false;
  }
  if (!chain.launch(argv)) {
    std::fprintf(stderr, "display_bench: the chain shows no window\n");
    return false;
  }
  bool ok = true;
  // The memory once, in the last round of the walk that copies nothing.
  for (int r = 0; r < rounds && ok; ++r) ok = walk_round(chain, copy, !copy && r == rounds - 1, log);
  return chain.end() && ok;
}

double median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The program a hand-over leaves, from its kind ("kordex_menu": kordex).
std::string leaving(const std::string& kind) { return kind.substr(0, kind.find('_')); }

// The wait screen of each program (the programs place the frame a little
// differently): the picture that most hand-overs from it show first, black
// aside.
std::map<std::string, uint64_t> wait_screens(const std::vector<Handover>& log) {
  std::map<std::string, std::map<uint64_t, int>> firsts;
  for (const Handover& h : log) {
    const std::vector<Picture>& p = h.seen.pictures;
    if (!p.empty() && !p.front().black) ++firsts[leaving(h.kind)][p.front().hash];
  }
  std::map<std::string, uint64_t> screens;
  for (const auto& [program, counts] : firsts) {
    int most = 0;
    for (const auto& [hash, n] : counts) {
      if (n > most) {
        screens[program] = hash;
        most = n;
      }
    }
  }
  return screens;
}

struct Figures {
  int count = 0;
  int frames = 0;
  int black = 0;
  int half_drawn = 0;
  int unseen = 0;
  int no_wait_screen = 0;
  std::vector<double> release_to_screen_ms;
};

void print(const std::string& name, const Figures& f) {
  std::printf("%s_count %d\n%s_frames %d\n", name.c_str(), f.count, name.c_str(), f.frames);
  if (!f.release_to_screen_ms.empty()) {
    std::printf("%s_release_to_screen_ms %.1f\n%s_release_to_screen_ms_max %.1f\n", name.c_str(),
                median(f.release_to_screen_ms), name.c_str(),
                *std::max_element(f.release_to_screen_ms.begin(), f.release_to_screen_ms.end()));
  }
  std::printf("%s_black %d\n%s_half_drawn %d\n%s_unseen %d\n%s_no_wait_screen %d\n", name.c_str(), f.black,
              name.c_str(), f.half_drawn, name.c_str(), f.unseen, name.c_str(), f.no_wait_screen);
}

}  // namespace

int walk_handovers(int rounds, char** argv) {
  std::vector<Handover> timed;
  std::vector<Handover> copied;
  if (!walk(argv, rounds, false, timed) || !walk(argv, rounds, true, copied)) return 1;

  std::map<std::string, Figures> kinds;
  Figures all;
  for (const Handover& h : timed) {
    for (Figures* f : {&kinds[h.kind], &all}) {
      if (!h.seen.frame_ms.empty()) f->release_to_screen_ms.push_back(h.seen.frame_ms.back() - h.seen.release_ms);
    }
  }
  std::map<std::string, uint64_t> waits = wait_screens(copied);
  for (const Handover& h : copied) {
    const std::vector<Picture>& p = h.seen.pictures;
    const uint64_t wait = waits[leaving(h.kind)];
    for (Figures* f : {&kinds[h.kind], &all}) {
      ++f->count;
      f->frames += static_cast<int>(h.seen.frame_ms.size());
      f->unseen += h.seen.unseen;
      bool wait_shown = false;
      for (size_t i = 0; i < p.size(); ++i) {
        const bool last = i + 1 == p.size();
        wait_shown = wait_shown || p[i].hash == wait;
        if (p[i].black) {
          ++f->black;
        } else if (!last && p[i].hash != wait) {
          ++f->half_drawn;
        }
      }
      if (!wait_shown) ++f->no_wait_screen;
    }
  }
  for (const auto& [kind, f] : kinds) print("handover_" + kind, f);
  print("handover_all", all);
  return 0;
}

}  // namespace bench
