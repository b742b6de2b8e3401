#include "pc/display/wakeup.h"

#include <ctime>

namespace pc {

Wakeup::Wakeup(MachineBlock& m) : m_(m) {}

Wakeup::~Wakeup() {
  if (!thread_.joinable()) return;
  stop_.store(true);
  wake_thread();
  thread_.join();
}

bool Wakeup::start() {
  event_type_ = SDL_RegisterEvents(1);
  if (event_type_ == static_cast<Uint32>(-1)) return false;
  thread_ = std::thread([this] { run(); });
  return true;
}

void Wakeup::wake_at(Uint32 ticks) {
  if (wake_at_.exchange(ticks) != ticks) wake_thread();
}

void Wakeup::wake_thread() {
  m_.display_events.fetch_add(1);
  wake_waiters(m_.display_events);
}

void Wakeup::push() {
  if (pending_.exchange(true)) return;  // the loop has not looked since the last one
  SDL_Event event{};
  event.type = event_type_;
  SDL_PushEvent(&event);
}

// The count is read before each push: what moves it after that wakes the
// futex, what moved it before is there when the loop looks.
void Wakeup::run() {
  uint32_t seen = m_.display_events.load();
  push();
  while (!stop_.load()) {
    // How long to sleep: for good while the program rests or shows no
    // graphics; a progress interval while it runs; until the loop's time.
    long long sleep_ms = -1;
    if (m_.video_mode.load() == VIDEO_GRAPHICS && m_.resting.load() == 0) sleep_ms = PROGRESS_MS;
    const Uint32 at = wake_at_.load();
    if (at != 0) {
      const long long left = static_cast<long long>(static_cast<Sint32>(at - SDL_GetTicks()));
      const long long until = left > 0 ? left : 0;
      if (sleep_ms < 0 || until < sleep_ms) sleep_ms = until;
    }
    if (sleep_ms != 0) {
      const timespec timeout{static_cast<time_t>(sleep_ms / 1000), static_cast<long>(sleep_ms % 1000) * 1000000L};
      wait_for_change(m_.display_events, seen, sleep_ms < 0 ? nullptr : &timeout);
    }
    if (stop_.load()) break;
    if (at != 0 && static_cast<Sint32>(SDL_GetTicks() - at) >= 0) {
      Uint32 reached = at;
      wake_at_.compare_exchange_strong(reached, 0);  // unless the loop asked for another time meanwhile
    }
    seen = m_.display_events.load();
    push();
  }
}

}  // namespace pc
