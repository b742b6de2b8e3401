// The keyboard during a lesson: presses and releases read from the
// keyboard port one at a time, and Esc held down long enough to leave.
#pragma once

#include <cstdint>

// How long Esc is held down to leave a lesson.
constexpr uint32_t ESC_HOLD_MS = 1500;

struct KeyEvent {
  enum class Kind { press, release, esc_held };
  Kind kind = Kind::press;
  uint8_t code = 0;      // the key code pressed or let go
  uint32_t time_ms = 0;  // the timer when the byte was read
};

// What the watch has seen of the port so far.
struct KeyWatch {
  uint32_t events = 0;       // the keyboard's byte count just before the last read
  uint8_t last_byte = 0;     // the last byte taken, 0xE0 prefixes left out
  bool esc_down = false;     // Esc's make is the last byte taken
  uint32_t esc_down_ms = 0;  // since then
  bool news = false;         // the watch's first read took a new byte, news_byte, not yet taken
  uint8_t news_byte = 0;
};

// Starts watching with the byte the port holds now: a key already down
// when the lesson starts is no press, a key pressed as it starts is.
void start_key_watch(KeyWatch& watch);

// Waits for the next press or release. A key held down, its make repeated,
// is one press; a code without a key (Num Lock) is none. While Esc stays
// down and is the last key, the wait ends ESC_HOLD_MS after its press with
// an esc_held event, once.
KeyEvent next_key_event(KeyWatch& watch);

// True while the BIOS flags say the modifier of code (Shift, Ctrl, Alt,
// Caps Lock) is held down; false for any other code. Every keyboard byte
// passes the BIOS, so this holds even when the port's byte was missed.
bool modifier_held(uint8_t code);
