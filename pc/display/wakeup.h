// What wakes the display's event loop, which otherwise sleeps in
// SDL_WaitEvent on the window system: a thread that sleeps on the machine's
// display_events (a futex) and pushes one SDL event when it moves, when the
// program has run PROGRESS_MS without settling its page, or at a time the
// loop asked for. Between those the display uses no CPU at all.
#pragma once

#include <SDL.h>

#include <atomic>
#include <thread>

#include "pc/hardware/machine.h"

namespace pc {

// A program that keeps drawing without a pause still has its page shown
// this often.
constexpr Uint32 PROGRESS_MS = 100;

class Wakeup {
 public:
  explicit Wakeup(MachineBlock& m);
  ~Wakeup();
  Wakeup(const Wakeup&) = delete;
  Wakeup& operator=(const Wakeup&) = delete;

  // The SDL event type this pushes; false when SDL has none left.
  bool start();
  Uint32 event_type() const { return event_type_; }

  // The loop has taken the pushed event: the next change pushes another.
  // Called before the loop looks at the machine, so no change is missed.
  void taken() { pending_.store(false); }

  // Also wake at this SDL tick; 0 for no such time.
  void wake_at(Uint32 ticks);

 private:
  void run();
  void push();
  void wake_thread();

  MachineBlock& m_;
  Uint32 event_type_ = 0;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> pending_{false};
  std::atomic<Uint32> wake_at_{0};
};

}  // namespace pc
