#include "pc/display/display.h"

#include <unistd.h>

namespace pc {

Display::Display(MachineBlock& m, SDL_Window* window, pid_t chain, uint32_t settles)
    : m_(m), window_(window), chain_(chain), keyboard_(m), presenter_(window, m.frames_presented), sound_(m),
      wakeup_(m), seen_settles_(settles) {}

void Display::run(const volatile sig_atomic_t& chain_gone) {
  if (!wakeup_.start()) return;  // its first event makes the first look
  presenter_.prepare();          // while the program draws its first page
  while (!closed_ && chain_gone == 0 && getppid() == chain_) {
    SDL_Event event;
    if (!SDL_WaitEvent(&event)) continue;
    handle(event);
    while (!closed_ && SDL_PollEvent(&event)) handle(event);
  }
}

void Display::handle(const SDL_Event& event) {
  if (event.type == wakeup_.event_type()) {
    look_at_machine();
    return;
  }
  switch (event.type) {
    case SDL_QUIT: close_window(); break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: close_window(); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
          if (shown_) presenter_.repaint();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST: release_held_keys(); break;
        default: break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT && event.button.clicks == 2) toggle_full_screen();
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: key(event.key.keysym.scancode, event.type == SDL_KEYDOWN); break;
    default: break;
  }
}

// The machine moved (or the progress interval or a sound's time came).
void Display::look_at_machine() {
  wakeup_.taken();
  follow_video_mode();
  const Uint32 now = SDL_GetTicks();
  const uint32_t settles = m_.settles.load();
  bool taken = false;
  if (settles != seen_settles_) {
    seen_settles_ = settles;
    taken = graphics_ && take_page();
    // The page is in the picture: a program that hands over goes on.
    m_.settles_taken.store(settles);
    wake_waiters(m_.settles_taken);
  } else if (graphics_ && m_.resting.load() == 0 && now - presented_ticks_ >= PROGRESS_MS) {
    taken = take_page();  // a long drawing shows its progress
  }
  if (taken) show_page();
  wakeup_.wake_at(sound_.update(now));
}

// The progress interval counts from here whether or not the page is taken:
// the black of a graphics start-up is not, and the window keeps what it
// shows (or stays hidden).
bool Display::take_page() {
  // A page number out of range is taken as page 0.
  uint32_t index = m_.visual_page.load();
  if (index >= static_cast<uint32_t>(PAGE_COUNT)) index = 0;
  presented_ticks_ = SDL_GetTicks();
  return presenter_.take(&m_.pages[index][0][0]);
}

void Display::show_page() {
  if (!shown_) {
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    shown_ = true;
  }
  presenter_.show();
}

// Graphics mode shows the window at the first settled page; text mode hides
// it at once.
void Display::follow_video_mode() {
  const bool was_graphics = graphics_;
  graphics_ = !closed_ && m_.video_mode.load() == VIDEO_GRAPHICS;
  if (graphics_ && !was_graphics) presented_ticks_ = SDL_GetTicks();  // progress counts from here
  if (!graphics_ && shown_) {
    SDL_HideWindow(window_);
    shown_ = false;
  }
}

// Every key of the machine's keyboard goes to the machine, queued in the
// keyboard's buffer without waiting for the program; typematic repeats send
// the make code again.
void Display::key(SDL_Scancode scancode, bool make) {
  ScanKey scan{};
  if (closed_ || !sdl_scan_key(scancode, scan)) return;
  if (!keyboard_has_key(known_keyboard_layout(m_.keyboard.load()), scan)) return;
  held_[scancode] = make;
  keyboard_.send_key(scan, make);
}

// Keys held while the window loses the focus would never come up.
void Display::release_held_keys() {
  for (int i = 0; i < SDL_KEY_ROWS; ++i) {
    if (held_[i]) key(static_cast<SDL_Scancode>(i), false);
  }
}

// The learner quits: the chain sees the display end with the window closed
// and ends quietly.
void Display::close_window() {
  if (closed_) return;
  closed_ = true;
  m_.window_closed.store(1);
  follow_video_mode();
}

// A double click: the system never uses the mouse, and every key is lesson
// material, so the mouse is the way to full screen and back.
void Display::toggle_full_screen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  presenter_.repaint();
}

}  // namespace pc
