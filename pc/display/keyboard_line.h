// The line between keyboard and controller. A real keyboard sends its bytes
// a few milliseconds apart and a program polling port 0x60 sees each; here
// the bytes of one key (E0 48) or of a quick press and release would land
// within microseconds and a polling program would only see the last. So a
// byte waits until the program has taken the one before (the rule of
// program_took_bytes, the same as pc-run's), or at most KEY_BYTE_HOLD_US.
#pragma once

#include "pc/hardware/keyboard_hardware.h"
#include "pc/hardware/machine.h"

namespace pc {

// The longest the keyboard holds a byte back for a program still reading
// the one before.
constexpr long long KEY_BYTE_HOLD_US = 40000;
// How often a held-back byte looks whether the program has taken the last.
constexpr long long KEY_BYTE_POLL_US = 200;

class KeyboardLine {
 public:
  explicit KeyboardLine(MachineBlock& m) : m_(m) {}

  // The set-1 bytes of a key going down (make) or up.
  void send_key(ScanKey key, bool make);

 private:
  void send_byte(uint8_t byte);

  MachineBlock& m_;
  bool sent_any_ = false;
  BytesSent sent_;
  long long sent_us_ = 0;
};

}  // namespace pc
