#include "pc/display/keyboard_line.h"

#include <algorithm>

namespace pc {

KeyboardLine::KeyboardLine(MachineBlock& m) : m_(m), buffer_(m), sender_([this] { run(); }) {}

KeyboardLine::~KeyboardLine() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  queued_.notify_one();
  sender_.join();
}

void KeyboardLine::send_key(ScanKey key, bool make) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    buffer_.queue_key(key, make);
  }
  queued_.notify_one();
}

// Sleeps while the buffer is empty; while bytes wait for the program, looks
// again after each poll step, the first step again after each byte sent.
void KeyboardLine::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  std::chrono::microseconds step = KEY_BYTE_POLL_FIRST;
  uint32_t sent = m_.key_events.load();
  while (!stop_) {
    if (!buffer_.feed()) {
      queued_.wait(lock, [this] { return stop_ || !buffer_.empty(); });
      continue;
    }
    if (m_.key_events.load() != sent) {
      sent = m_.key_events.load();
      step = KEY_BYTE_POLL_FIRST;
    }
    queued_.wait_for(lock, step);
    step = std::min(step * 2, KEY_BYTE_POLL_LONGEST);
  }
}

}  // namespace pc
