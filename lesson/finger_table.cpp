#include "lesson/finger_table.h"

#include <cstring>

#include "shared/key_codes.h"

namespace {

constexpr int MAX_NAMED_KEYS = 8;

struct Finger {
  uint8_t home_key;
  const char* characters;              // character keys it types
  uint8_t named_keys[MAX_NAMED_KEYS];  // keys without a character, 0 ends
};

// The little fingers take the keys outside the letter block; the function
// keys and Esc go to the nearest finger of their half of the keyboard.
// clang-format off
const Finger fingers[] = {
  // home  characters      keys without a character
  {'A',  "`1QAZ\\",       {KEY_ESC, KEY_TAB, KEY_CAPS_LOCK, KEY_LEFT_SHIFT, KEY_CTRL}},
  {'S',  "2WSX",          {KEY_F1}},
  {'D',  "3EDC",          {KEY_F2}},
  {'F',  "45RTFGVB",      {KEY_F3, KEY_F4}},
  {'J',  "67YUHJNM",      {KEY_F5, KEY_F6}},
  {'K',  "8IK,",          {KEY_F7}},
  {'L',  "9OL.",          {KEY_F8}},
  {';',  "0-=P[];'#/",    {KEY_F9, KEY_F10, KEY_F11, KEY_F12, KEY_BACKSPACE, KEY_ENTER, KEY_RIGHT_SHIFT}},
};
// clang-format on

bool types(const Finger& f, uint8_t code) {
  if (code != 0 && code < 128 && std::strchr(f.characters, code) != nullptr) return true;
  for (const uint8_t key : f.named_keys) {
    if (key != 0 && key == code) return true;
  }
  return false;
}

}  // namespace

uint8_t home_key_of(uint8_t code) {
  for (const Finger& f : fingers) {
    if (types(f, code)) return f.home_key;
  }
  return 0;
}

bool is_home_key(uint8_t code) {
  for (const Finger& f : fingers) {
    if (f.home_key == code) return true;
  }
  return false;
}
