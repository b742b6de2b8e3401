#include "shared/keyboard_reader.h"

#include <cstring>

#include "pc/hardware/scan_codes.h"
#include "pc/services/keyboard.h"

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
  // scan code            key code           key
  {pc::SCAN_ESC,          KEY_ESC},          // Esc
  {pc::SCAN_BACKSPACE,    KEY_BACKSPACE},    // Backspace
  {pc::SCAN_TAB,          KEY_TAB},          // Tab
  {pc::SCAN_ENTER,        KEY_ENTER},        // Enter, also keypad Enter
  {pc::SCAN_CTRL,         KEY_CTRL},         // Ctrl, left or right
  {pc::SCAN_LEFT_SHIFT,   KEY_LEFT_SHIFT},   // left Shift
  {pc::SCAN_RIGHT_SHIFT,  KEY_RIGHT_SHIFT},  // right Shift
  {pc::SCAN_KP_STAR,      '*'},              // keypad star
  {pc::SCAN_ALT,          KEY_ALT},          // Alt, left or right
  {pc::SCAN_SPACE,        ' '},              // space bar
  {pc::SCAN_CAPS_LOCK,    KEY_CAPS_LOCK},    // Caps Lock
  {pc::SCAN_F1,           KEY_F1},           // F1
  {pc::SCAN_F2,           KEY_F2},           // F2
  {pc::SCAN_F3,           KEY_F3},           // F3
  {pc::SCAN_F4,           KEY_F4},           // F4
  {pc::SCAN_F5,           KEY_F5},           // F5
  {pc::SCAN_F6,           KEY_F6},           // F6
  {pc::SCAN_F7,           KEY_F7},           // F7
  {pc::SCAN_F8,           KEY_F8},           // F8
  {pc::SCAN_F9,           KEY_F9},           // F9
  {pc::SCAN_F10,          KEY_F10},          // F10
  {pc::SCAN_KP_7,         '7'},              // keypad 7, Home
  {pc::SCAN_KP_8,         '8'},              // keypad 8, Up
  {pc::SCAN_KP_9,         '9'},              // keypad 9, Page Up
  {pc::SCAN_KP_MINUS,     '-'},              // keypad minus
  {pc::SCAN_KP_4,         '4'},              // keypad 4, Left
  {pc::SCAN_KP_5,         '5'},              // keypad 5
  {pc::SCAN_KP_6,         '6'},              // keypad 6, Right
  {pc::SCAN_KP_PLUS,      '+'},              // keypad plus
  {pc::SCAN_KP_1,         '1'},              // keypad 1, End
  {pc::SCAN_KP_2,         '2'},              // keypad 2, Down
  {pc::SCAN_KP_3,         '3'},              // keypad 3, Page Down
  {pc::SCAN_KP_0,         '0'},              // keypad 0, Insert
  {pc::SCAN_KP_PERIOD,    '.'},              // keypad full stop, Delete
  {pc::SCAN_BACKSLASH,    '\\'},             // backslash, left of Z
  {pc::SCAN_F11,          KEY_F11},          // F11
  {pc::SCAN_F12,          KEY_F12},          // F12
};
// clang-format on

// Highest scan code that scan_chars covers.
constexpr uint8_t LAST_TABLE_CODE = pc::SCAN_SLASH;

// The key code of a make code, or -1 for a code that has no key (Num Lock,
// Scroll Lock, 84, 85, 89 and above): such a byte counts as no key pressed.
int translate(uint8_t scan_code, const unsigned char* table) {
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

int key_code_of(uint8_t make_code) { return translate(make_code, reinterpret_cast<const unsigned char*>(scan_chars)); }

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
