#include "shared/keyboard_reader.h"

#include "pc/services/keyboard.h"
#include "shared/keyboard_layouts.h"

namespace {

// The keyboard's error byte, sent when a key cannot be read: a blank.
constexpr uint8_t SCAN_ERROR = 0;
// The byte before the make or release code of an extended key.
constexpr uint8_t EXTENDED_PREFIX = 0xE0;
constexpr int NO_KEY = -1;

// read_key_press: the make code of the key it returned last, until that
// key's release byte comes (NO_KEY then), and the keyboard's byte count when
// it last looked at the port (none before its first look).
int held_make = NO_KEY;
bool looked = false;
uint32_t looked_events = 0;

// One polling pass: the port read once, then the system's type-ahead buffer
// emptied, so keys read here never turn up later as typed characters.
uint8_t polling_pass() {
  const uint8_t b = pc::read_keyboard_port();
  while (pc::dos_char_waiting()) pc::dos_read_char();
  return b;
}

}  // namespace

int is_release_code(uint8_t byte) { return (byte & 128) / 128; }

// A make code with no key on the machine's keyboard counts as no key
// pressed.
int key_code_of(uint8_t make_code) {
  if (make_code == SCAN_ERROR) return ' ';
  const LayoutKey* key = key_of_scan_code(pc::keyboard_layout(), make_code);
  return key != nullptr ? key->code : -1;
}

uint16_t read_key() {
  for (;;) {
    // Passes between two keyboard bytes would all read the same byte, so
    // the reader sleeps until the next byte instead of repeating them.
    const uint32_t seen = pc::keyboard_events();
    const uint8_t b = polling_pass();
    if (!is_release_code(b)) {
      const int code = key_code_of(b);
      if (code >= 0) return static_cast<uint16_t>(code);
    }
    pc::wait_keyboard_event(seen);
  }
}

uint16_t read_key_press() {
  for (;;) {
    const uint32_t seen = pc::keyboard_events();
    if (looked && seen == looked_events) {
      // The port still holds the byte already looked at: a held key is
      // not pressed again until another byte comes.
      pc::wait_keyboard_event(seen);
      continue;
    }
    looked = true;
    looked_events = seen;
    const uint8_t b = polling_pass();
    if (b == EXTENDED_PREFIX) continue;
    if (is_release_code(b) != 0) {
      if ((b & 127) == held_make) held_make = NO_KEY;
      continue;
    }
    if (b == held_make) continue;  // the held key's typematic repeat
    const int code = key_code_of(b);
    if (code < 0) continue;
    held_make = b;
    return static_cast<uint16_t>(code);
  }
}

void wait_key_release() {
  for (;;) {
    const uint32_t seen = pc::keyboard_events();
    if (is_release_code(polling_pass())) return;
    pc::wait_keyboard_event(seen);
  }
}
