// The keyboard's own buffer, as a real keyboard has: keys that go down or
// up while the program is busy (a tone, a delay, a drawing) wait here, and
// each byte goes to the controller only once the program has taken the one
// before (program_took_bytes), however long that takes. A polling program
// thus sees every byte, in order. A key beyond a full buffer is dropped and
// counted in the machine's keys_dropped. Both hardware sides drive one:
// the window from its sender thread, the harness from its poll loop. Not
// itself thread-safe: its owner keeps it behind one lock.
#pragma once

#include "pc/hardware/keyboard_hardware.h"
#include "pc/hardware/machine.h"

namespace pc {

// How many keys (each the make or the break bytes of one key) the buffer
// holds, as a real keyboard's.
constexpr int KEYBOARD_BUFFER_KEYS = 16;

class KeyboardBuffer {
 public:
  explicit KeyboardBuffer(MachineBlock& m) : m_(m) {}

  // Puts the bytes of a key going down (make) or up behind those still
  // waiting, and sends what may go now. False when the buffer was full: the
  // key is dropped and the drop counted.
  bool queue_key(ScanKey key, bool make);

  // Sends each waiting byte the program is ready for. True while bytes
  // still wait for the program to take the last one sent.
  bool feed();

  bool empty() const { return count_ == 0; }

 private:
  struct Queued {
    ScanKey key;
    bool make;
  };

  MachineBlock& m_;
  Queued keys_[KEYBOARD_BUFFER_KEYS] = {};
  int head_ = 0;       // the oldest key waiting
  int count_ = 0;      // keys waiting
  int head_sent_ = 0;  // bytes of the oldest key already sent
  bool sent_any_ = false;
  BytesSent sent_;  // the machine's counts when the last byte went
};

}  // namespace pc
