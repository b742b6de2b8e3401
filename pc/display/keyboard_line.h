// The line between the window's keyboard and the controller. The window
// hands each key to the keyboard's buffer (keyboard_buffer.h) and goes back
// to its event loop at once; a small sender thread passes each byte on when
// the program has taken the one before, however long the program is busy.
// So the loop never stalls while a byte waits, and no key typed during a
// tone or a drawing is lost.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "pc/hardware/keyboard_buffer.h"
#include "pc/hardware/machine.h"

namespace pc {

// How often the sender looks whether the program has taken the last byte,
// at first; the look grows rarer the longer a busy program leaves it, up to
// the longest step.
constexpr std::chrono::microseconds KEY_BYTE_POLL_FIRST{200};
constexpr std::chrono::microseconds KEY_BYTE_POLL_LONGEST{3200};

class KeyboardLine {
 public:
  explicit KeyboardLine(MachineBlock& m);
  // Stops the sender; bytes still waiting go nowhere.
  ~KeyboardLine();
  KeyboardLine(const KeyboardLine&) = delete;
  KeyboardLine& operator=(const KeyboardLine&) = delete;

  // The set-1 bytes of a key going down (make) or up, queued; returns at
  // once.
  void send_key(ScanKey key, bool make);

 private:
  void run();

  MachineBlock& m_;
  std::mutex mutex_;
  std::condition_variable queued_;
  KeyboardBuffer buffer_;  // guarded by mutex_
  bool stop_ = false;      // guarded by mutex_
  std::thread sender_;
};

}  // namespace pc
