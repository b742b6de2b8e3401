// pc-display: the window of the emulated PC. A program of the chain starts
// it (pc/display_start.cpp) as its child, with the machine's descriptor in
// the environment and a report pipe on the command line. The event loop
// (display.cpp) shows the page, passes keys and plays sounds; this file
// sets the process up (giving the machine its keyboard, keyboard_choice.h)
// and takes it down, with the descriptors
// (descriptors.cpp) and the video driver (video_drivers.cpp) it needs. It ends when the chain has ended,
// and when its window is closed (the chain, which watches it, then ends
// quietly). An end of its own (the window system gone) leaves its reason in
// the machine for the chain to report.
#include <SDL.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "pc/display/descriptors.h"
#include "pc/display/display.h"
#include "pc/display/keyboard_choice.h"
#include "pc/display/session_bus.h"
#include "pc/display/video_drivers.h"
#include "pc/display/window_size.h"
#include "pc/hardware/machine.h"
#include "pc/hardware/os.h"

namespace pc {
namespace {

constexpr const char* WINDOW_TITLE = "NIMO TAK";

MachineBlock* exit_machine = nullptr;
bool planned_exit = false;
volatile sig_atomic_t chain_gone = 0;

// An exit that this file did not plan: Xlib ends the process when the
// connection to the X server breaks.
void at_exit() {
  if (planned_exit || exit_machine == nullptr) return;
  std::snprintf(exit_machine->display_end, sizeof exit_machine->display_end, "%s",
                "the connection to the window system was lost");
}

// The chain's process has ended (the parent-death signal).
void on_chain_end(int /*signal_number*/) {
  chain_gone = 1;
  if (exit_machine != nullptr) notify_display(*exit_machine);
}

[[noreturn]] void fail(int report_fd, const std::string& reason) {
  planned_exit = true;
  write_report(report_fd, reason);
  SDL_Quit();
  std::exit(1);
}

int display_main(int argc, char** argv) {
  int report_fd = -1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--report-fd") == 0 && i + 1 < argc) {
      report_fd = parse_descriptor(argv[++i]);
    } else if (std::strncmp(argv[i], "--report-fd=", 12) == 0) {
      report_fd = parse_descriptor(argv[i] + 12);
    }
  }
  if (report_fd < 0) {
    std::fprintf(stderr, "usage: %s --report-fd N (started by a program of the chain)\n", argv[0]);
    return 2;
  }
  signal(SIGPIPE, SIG_IGN);
  const pid_t chain = getppid();

  const char* machine_text = std::getenv(MACHINE_FD_VARIABLE);
  const int machine_fd = parse_descriptor(machine_text);
  detach_descriptors(report_fd, machine_fd);
  if (machine_fd < 0) fail(report_fd, std::string("no machine: ") + MACHINE_FD_VARIABLE + " is not set");
  const char* why = nullptr;
  MachineBlock* m = map_machine(machine_fd, why);
  if (m == nullptr) fail(report_fd, std::string("no machine: ") + why);

  exit_machine = m;
  // The chain's end reaches the display as a signal, so it never polls.
  struct sigaction chain_end {};
  chain_end.sa_handler = &on_chain_end;
  sigemptyset(&chain_end.sa_mask);
  sigaction(SIGUSR1, &chain_end, nullptr);
  prctl(PR_SET_PDEATHSIG, SIGUSR1);
  if (getppid() != chain) fail(report_fd, "the program that started the display has ended");

  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  std::string no_drivers;
  const std::string drivers = video_drivers(no_drivers);
  if (drivers.empty()) fail(report_fd, no_drivers);
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  no_session_bus_to_start();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) fail(report_fd, video_failure());
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, 0, 0};
  const WindowSize size = window_size_for(usable.w, usable.h);
  SDL_Window* window = SDL_CreateWindow(WINDOW_TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
                                        SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (window == nullptr) fail(report_fd, std::string("cannot open the window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(window, MIN_WINDOW_W, MIN_WINDOW_H);
  if (SDL_GetWindowSurface(window) == nullptr)
    fail(report_fd, std::string("cannot draw in the window: ") + SDL_GetError());
  SDL_StopTextInput();

  m->display_end[0] = '\0';
  m->window_closed.store(0);
  m->keyboard.store(choose_keyboard(std::getenv(KEYBOARD_VARIABLE), SDL_GetKeyFromScancode));
  m->hardware.store(HARDWARE_DISPLAY);
  std::atexit(at_exit);
  // The window first shows at the next settled page, not at the black of
  // the graphics start-up.
  const uint32_t settles = m->settles.load();
  write_report(report_fd, "ok");
  close(report_fd);
  // From here on the display speaks through the machine only: what the
  // libraries would print (Xlib's broken-connection notice) stays out of the
  // chain's terminal.
  silence_standard_error();

  {
    Display display(*m, window, chain, settles);
    display.run(chain_gone);
  }
  planned_exit = true;
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

}  // namespace
}  // namespace pc

int main(int argc, char** argv) { return pc::display_main(argc, argv); }

// In sanitizer builds: what the system's libraries under SDL keep until
// exit is not ours to free.
// The name is the sanitizer's, reserved as it is.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier)
  return "leak:libdbus-1.so\nleak:libX11.so\nleak:libxcb.so\nleak:libSDL2-2.0.so\nleak:libasound.so\n"
         "leak:libpulse.so\nleak:libwayland-client.so\n";
}
