#include "shared/keyboard_reader.h"

#include <cstring>

#include "pc/keyboard.h"

const char scan_chars[55] =
    "  1234567890-=  QWERTYUIOP[]  ASDFGHJKL;'"
    "`"
    " #ZXCVBNM,./";

namespace {

struct FixedKey {
  uint8_t scan_code;
  uint8_t key_code;
};

// Scan codes whose key code does not come from scan_chars.
// clang-format off
const FixedKey fixed_keys[] = {
  // scan  key code           key
  {1,   KEY_ESC},          // Esc
  {14,  KEY_BACKSPACE},    // Backspace
  {15,  KEY_TAB},          // Tab
  {28,  KEY_ENTER},        // Enter, also keypad Enter
  {29,  KEY_CTRL},         // Ctrl, left or right
  {42,  KEY_LEFT_SHIFT},   // left Shift
  {54,  KEY_RIGHT_SHIFT},  // right Shift
  {55,  '*'},              // keypad star
  {56,  KEY_ALT},          // Alt, left or right
  {57,  ' '},              // space bar
  {58,  KEY_CAPS_LOCK},    // Caps Lock
  {59,  KEY_F1},           // F1
  {60,  KEY_F2},           // F2
  {61,  KEY_F3},           // F3
  {62,  KEY_F4},           // F4
  {63,  KEY_F5},           // F5
  {64,  KEY_F6},           // F6
  {65,  KEY_F7},           // F7
  {66,  KEY_F8},           // F8
  {67,  KEY_F9},           // F9
  {68,  KEY_F10},          // F10
  {71,  '7'},              // keypad 7, Home
  {72,  '8'},              // keypad 8, Up
  {73,  '9'},              // keypad 9, Page Up
  {74,  '-'},              // keypad minus
  {75,  '4'},              // keypad 4, Left
  {76,  '5'},              // keypad 5
  {77,  '6'},              // keypad 6, Right
  {78,  '+'},              // keypad plus
  {79,  '1'},              // keypad 1, End
  {80,  '2'},              // keypad 2, Down
  {81,  '3'},              // keypad 3, Page Down
  {82,  '0'},              // keypad 0, Insert
  {83,  '.'},              // keypad full stop, Delete
  {86,  '\\'},             // backslash, left of Z
  {87,  KEY_F11},          // F11
  {88,  KEY_F12},          // F12
};
// clang-format on

// Highest scan code that scan_chars covers.
constexpr uint8_t LAST_TABLE_CODE = 53;

// The key code of a make code, or -1 for a code that has no key (Num Lock,
// Scroll Lock, 84, 85, 89 and above): such a byte counts as no key pressed.
int translate(uint8_t scan_code, const unsigned char table[256]) {
  for (const FixedKey& k : fixed_keys) {
    if (k.scan_code == scan_code) return k.key_code;
  }
  if (scan_code <= LAST_TABLE_CODE) return table[scan_code];
  return -1;
}

// One polling pass: the port read once, then the system's type-ahead buffer
// emptied, so keys read here never turn up later as typed characters.
uint8_t polling_pass() {
  const uint8_t b = pc::read_keyboard_port();
  while (pc::dos_char_waiting()) pc::dos_read_char();
  return b;
}

}  // namespace

int is_release_code(uint8_t byte) { return (byte & 128) / 128; }

uint16_t read_key() {
  unsigned char table[256] = {0};
  std::memcpy(table, scan_chars, sizeof scan_chars);
  for (;;) {
    // Passes between two keyboard bytes would all read the same byte, so
    // the reader sleeps until the next byte instead of repeating them.
    const uint32_t seen = pc::keyboard_events();
    const uint8_t b = polling_pass();
    if (!is_release_code(b)) {
      const int code = translate(b, table);
      if (code >= 0) return static_cast<uint16_t>(code);
    }
    pc::wait_keyboard_event(seen);
  }
}

void wait_key_release() {
  for (;;) {
    const uint32_t seen = pc::keyboard_events();
    if (is_release_code(polling_pass())) return;
    pc::wait_keyboard_event(seen);
  }
}
