#include "lesson/key_watch.h"

#include "pc/hardware/scan_codes.h"
#include "pc/services/keyboard.h"
#include "pc/services/speaker.h"
#include "shared/keyboard_reader.h"

namespace {

// The first byte of a grey key's make and break: no key of its own.
constexpr uint8_t EXTENDED_PREFIX = 0xE0;
constexpr uint8_t MAKE_BITS = 0x7F;

// Where the BIOS flag bytes say a modifier is held down.
struct ModifierFlag {
  uint8_t code;
  bool second_byte;  // in 0040:0018 rather than 0040:0017
  uint8_t bit;
};
// clang-format off
const ModifierFlag modifier_flags[] = {
  // key code          0040:0018  bit
  {KEY_LEFT_SHIFT,     false,     pc::BIOS_LEFT_SHIFT},
  {KEY_RIGHT_SHIFT,    false,     pc::BIOS_RIGHT_SHIFT},
  {KEY_CTRL,           false,     pc::BIOS_CTRL},        // either Ctrl
  {KEY_ALT,            false,     pc::BIOS_ALT},         // Alt or AltGr
  {KEY_CAPS_LOCK,      true,      pc::BIOS2_CAPS_DOWN},
};
// clang-format on

// One read of the port, the keyboard's byte count taken just before it;
// the type-ahead buffer is emptied after it, as the key reader does, so
// keys typed in a lesson never turn up later as typed characters.
uint8_t read_port(KeyWatch& watch) {
  watch.events = pc::keyboard_events();
  const uint8_t byte = pc::read_keyboard_port();
  while (pc::dos_char_waiting()) pc::dos_read_char();
  return byte;
}

// A new byte as a press or release. The same byte again is no news: a make
// repeated by a key held down, or a release already taken.
bool take_byte(KeyWatch& watch, uint8_t byte, uint32_t now_ms, KeyEvent& event) {
  if (byte == EXTENDED_PREFIX || byte == watch.last_byte) return false;
  watch.last_byte = byte;
  const bool release = is_release_code(byte) != 0;
  const uint8_t make = byte & MAKE_BITS;
  watch.esc_down = !release && make == pc::SCAN_ESC;
  if (watch.esc_down) watch.esc_down_ms = now_ms;
  const int code = key_code_of(make);
  if (code < 0) return false;
  event.kind = release ? KeyEvent::Kind::release : KeyEvent::Kind::press;
  event.code = static_cast<uint8_t>(code);
  event.time_ms = now_ms;
  return true;
}

}  // namespace

void start_key_watch(KeyWatch& watch) {
  watch = KeyWatch{};
  watch.last_byte = read_port(watch);
}

KeyEvent next_key_event(KeyWatch& watch) {
  KeyEvent event;
  for (;;) {
    const uint8_t byte = read_port(watch);
    const uint32_t now_ms = pc::timer_ms();
    if (take_byte(watch, byte, now_ms, event)) return event;
    if (watch.esc_down) {
      if (now_ms - watch.esc_down_ms >= ESC_HOLD_MS) {
        watch.esc_down = false;
        event.kind = KeyEvent::Kind::esc_held;
        event.code = KEY_ESC;
        event.time_ms = now_ms;
        return event;
      }
      continue;  // the next read of the unchanged port waits a moment for a byte
    }
    pc::wait_keyboard_event(watch.events);
  }
}

bool modifier_held(uint8_t code) {
  for (const ModifierFlag& m : modifier_flags) {
    if (m.code != code) continue;
    const uint8_t flags = m.second_byte ? pc::read_bios_flags2() : pc::read_bios_flags();
    return (flags & m.bit) != 0;
  }
  return false;
}
