#include "pc/hardware/keyboard_buffer.h"

namespace pc {

bool KeyboardBuffer::queue_key(ScanKey key, bool make) {
  if (count_ == KEYBOARD_BUFFER_KEYS) {
    m_.keys_dropped.fetch_add(1);
    return false;
  }
  keys_[(head_ + count_) % KEYBOARD_BUFFER_KEYS] = Queued{key, make};
  ++count_;
  feed();
  return true;
}

bool KeyboardBuffer::feed() {
  while (count_ > 0) {
    // The first byte of all goes at once: there is none before it.
    if (sent_any_ && !program_took_bytes(m_, sent_)) return true;
    const Queued& q = keys_[head_];
    uint8_t bytes[2] = {0, 0};
    const int n = scan_key_bytes(q.key, q.make, bytes);
    send_keyboard_byte(m_, bytes[head_sent_]);
    sent_ = bytes_sent(m_);
    sent_any_ = true;
    if (++head_sent_ == n) {
      head_sent_ = 0;
      head_ = (head_ + 1) % KEYBOARD_BUFFER_KEYS;
      --count_;
    }
  }
  return false;
}

}  // namespace pc
