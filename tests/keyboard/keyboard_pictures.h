// What the keyboard pictures hold, written down from the pictures
// themselves: every key code's caps (relative to the keyboard's origin) and
// the face colour of its keys at rest. The tests hold the drawing and its
// answers (key_caps, key_idle_colour) to these, not to the keyboard tables
// they are drawn from.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "pc/graphics/bgi.h"
#include "pc/hardware/keyboards.h"
#include "shared/key_codes.h"

struct PictureCap {
  int x, y, width, height;
  bool operator<(const PictureCap& o) const {
    return std::tie(x, y, width, height) < std::tie(o.x, o.y, o.width, o.height);
  }
  bool operator==(const PictureCap& o) const {
    return std::tie(x, y, width, height) == std::tie(o.x, o.y, o.width, o.height);
  }
};

struct PictureKey {
  std::vector<PictureCap> caps;  // in position order
  int idle_colour;
};

// Every key code with a key on the picture of layout.
inline std::map<int, PictureKey> keyboard_picture(pc::KeyboardLayout layout) {
  std::map<int, PictureKey> keys;
  const auto add = [&keys](int code, PictureCap cap, int colour) {
    PictureKey& k = keys[code];
    k.caps.push_back(cap);
    std::sort(k.caps.begin(), k.caps.end());
    k.idle_colour = colour;
  };
  // The character keys, 35 × 35 and white, row by row from the left.
  const bool uk = layout == pc::KEYBOARD_UK;
  const struct {
    std::string keys;
    int x, y;
  } rows[] = {
      {"`1234567890-=", 20, 95},
      {"QWERTYUIOP[]", 74, 130},
      {uk ? "ASDFGHJKL;'#" : "ASDFGHJKL;'", 82, 165},
      {uk ? "\\ZXCVBNM,./" : "ZXCVBNM,./", uk ? 63 : 98, 200},
  };
  for (const auto& row : rows) {
    for (size_t i = 0; i < row.keys.size(); ++i) {
      add(static_cast<uint8_t>(row.keys[i]), {row.x + 35 * static_cast<int>(i), row.y, 35, 35}, WHITE);
    }
  }
  // The function row: Esc and F5 to F8 dark grey.
  const struct {
    int code, x, colour;
  } function_keys[] = {
      {KEY_ESC, 20, DARKGRAY}, {KEY_F1, 90, WHITE},     {KEY_F2, 125, WHITE},    {KEY_F3, 160, WHITE},
      {KEY_F4, 195, WHITE},    {KEY_F5, 247, DARKGRAY}, {KEY_F6, 282, DARKGRAY}, {KEY_F7, 317, DARKGRAY},
      {KEY_F8, 352, DARKGRAY}, {KEY_F9, 405, WHITE},    {KEY_F10, 440, WHITE},   {KEY_F11, 475, WHITE},
      {KEY_F12, 510, WHITE},
  };
  for (const auto& f : function_keys) add(f.code, {f.x, 50, 35, 35}, f.colour);
  // The keys around them; Ctrl and Alt have a key on each side.
  const struct {
    int code;
    PictureCap cap;
    int colour;
  } named_keys[] = {
      {KEY_TAB, {20, 130, 53, 35}, DARKGRAY},
      {KEY_CAPS_LOCK, {20, 165, 62, 35}, DARKGRAY},
      {KEY_CTRL, {20, 235, 52, 35}, DARKGRAY},
      {KEY_CTRL, {494, 235, 52, 35}, DARKGRAY},
      {KEY_ALT, {90, 235, 54, 35}, DARKGRAY},
      {KEY_ALT, {425, 235, 52, 35}, DARKGRAY},
      {' ', {145, 235, 280, 35}, WHITE},
      {KEY_BACKSPACE, {476, 95, 70, 35}, DARKGRAY},
      {KEY_RIGHT_SHIFT, {449, 200, 97, 35}, DARKGRAY},
  };
  for (const auto& k : named_keys) add(k.code, k.cap, k.colour);
  if (uk) {
    // A narrow left Shift, and an Enter two rows high of two caps.
    add(KEY_LEFT_SHIFT, {20, 200, 43, 35}, DARKGRAY);
    add(KEY_ENTER, {495, 130, 8, 35}, DARKGRAY);
    add(KEY_ENTER, {503, 130, 43, 70}, DARKGRAY);
  } else {
    // A wide left Shift, the backslash key above an Enter one row high.
    add(KEY_LEFT_SHIFT, {20, 200, 78, 35}, DARKGRAY);
    add('\\', {494, 130, 52, 35}, WHITE);
    add(KEY_ENTER, {467, 165, 79, 35}, DARKGRAY);
  }
  return keys;
}
