#include "pc/display/keyboard_line.h"

#include "pc/hardware/os.h"

namespace pc {

void KeyboardLine::send_key(ScanKey key, bool make) {
  uint8_t bytes[2] = {0, 0};
  const int n = scan_key_bytes(key, make, bytes);
  for (int i = 0; i < n; ++i) send_byte(bytes[i]);
}

void KeyboardLine::send_byte(uint8_t byte) {
  if (sent_any_) {
    const long long deadline = sent_us_ + KEY_BYTE_HOLD_US;
    while (!program_took_bytes(m_, sent_) && monotonic_us() < deadline) {
      sleep_us(KEY_BYTE_POLL_US);
    }
  }
  send_keyboard_byte(m_, byte);
  sent_ = bytes_sent(m_);
  sent_us_ = monotonic_us();
  sent_any_ = true;
}

}  // namespace pc
