// The display's event loop: the window follows the video mode and shows
// the visual page whenever the program settles it; keys go to the machine;
// the speaker and bell sound. It sleeps in SDL_WaitEvent between events.
#pragma once

#include <SDL.h>
#include <signal.h>
#include <sys/types.h>

#include "pc/display/keyboard_line.h"
#include "pc/display/presenter.h"
#include "pc/display/sdl_scancodes.h"
#include "pc/display/sound.h"
#include "pc/display/wakeup.h"
#include "pc/hardware/machine.h"

namespace pc {

class Display {
 public:
  // settles: the machine's settle count before the chain went on, so that
  // the first page the program settles is shown.
  Display(MachineBlock& m, SDL_Window* window, pid_t chain, uint32_t settles);

  // Runs until the chain has ended or the learner closed the window.
  // chain_gone is set from a signal handler when the chain ends.
  void run(const volatile sig_atomic_t& chain_gone);

 private:
  void handle(const SDL_Event& event);
  void look_at_machine();
  void key(SDL_Scancode scancode, bool make);
  void release_held_keys();
  void close_window();
  void toggle_full_screen();
  void follow_video_mode();
  bool take_page();
  void show_page();

  MachineBlock& m_;
  SDL_Window* window_;
  pid_t chain_;
  KeyboardLine keyboard_;
  Presenter presenter_;
  Sound sound_;
  Wakeup wakeup_;
  bool graphics_ = false;  // the machine is in graphics mode
  bool shown_ = false;     // the window is mapped
  bool closed_ = false;
  uint32_t seen_settles_ = 0;
  Uint32 presented_ticks_ = 0;
  bool held_[SDL_KEY_ROWS] = {};
};

}  // namespace pc
