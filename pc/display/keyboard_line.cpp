#include "pc/display/keyboard_line.h"

#include <time.h>

namespace pc {
namespace {

long long now_us() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

}  // namespace

void KeyboardLine::send_key(ScanKey key, bool make) {
  uint8_t bytes[2] = {0, 0};
  const int n = scan_key_bytes(key, make, bytes);
  for (int i = 0; i < n; ++i) send_byte(bytes[i]);
}

bool KeyboardLine::previous_taken() const {
  if (m_.port_reads.load() - reads_after_send_ >= 2) return true;
  return m_.waiting.load() != 0 && m_.waiting_on.load() == m_.key_events.load();
}

void KeyboardLine::send_byte(uint8_t byte) {
  if (sent_any_) {
    const long long deadline = sent_us_ + KEY_BYTE_HOLD_US;
    while (!previous_taken() && now_us() < deadline) {
      timespec pause{0, 200000};
      nanosleep(&pause, nullptr);
    }
  }
  send_keyboard_byte(m_, byte);
  reads_after_send_ = m_.port_reads.load();
  sent_us_ = now_us();
  sent_any_ = true;
}

}  // namespace pc
