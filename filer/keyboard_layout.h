// Where the keys of the on-screen keyboard lie and what is written on them,
// relative to the keyboard's origin. Only data lives here.
#pragma once

#include <cstdint>

struct CapPlace {
  int16_t x, y, width, height;
};

struct KeyText {
  int16_t x, y;
  const char* text;  // nullptr ends a key's texts
};

// A key drawn as one or two caps without a label, then its texts.
struct NamedKey {
  CapPlace caps[2];
  int cap_count;
  int idle_colour;
  KeyText texts[6];
};

// The named keys, in the order the keyboard draws them.
enum NamedKeyId {
  ESC_KEY,
  F1_KEY,
  F12_KEY = F1_KEY + 11,
  TAB_KEY,
  CAPS_LOCK_KEY,
  LEFT_SHIFT_KEY,
  LEFT_CTRL_KEY,
  LEFT_ALT_KEY,
  SPACE_BAR,
  BACKSPACE_KEY,
  ENTER_KEY,
  RIGHT_SHIFT_KEY,
  RIGHT_ALT_KEY,
  RIGHT_CTRL_KEY,
  BACKQUOTE_KEY,  // the first key of the number row, drawn with that row
  NAMED_KEY_COUNT
};

extern const NamedKey named_keys[NAMED_KEY_COUNT];

// The key codes that light named keys, with the one or two keys of each.
struct CodeKeys {
  uint8_t code;
  int8_t first, second;  // second is -1 for a single key
};
extern const CodeKeys code_keys[];
extern const int code_key_count;

// Rows 1 to 4 of the character keys, 15 positions to a row, offset by one:
// the character at index p lies in row (p + 1) / 15 + 1, column
// (p + 1) % 15 + 1.
constexpr int LAYOUT_LENGTH = 55;
extern const char layout_chars[LAYOUT_LENGTH + 1];

// The second symbols of rows 2 to 4, written after their row, and again
// after their key is lit.
struct SecondSymbol {
  char key;  // the key's main character
  char symbol;
  int row, column;
  int16_t dx, dy;  // from the key's corner
};
constexpr int SECOND_SYMBOL_COUNT = 9;
extern const SecondSymbol second_symbols[SECOND_SYMBOL_COUNT];

constexpr int CHARACTER_ROWS = 4;
extern const int row_column_counts[CHARACTER_ROWS + 1];  // by row, 1 to 4
extern const int16_t row_column_shift[CHARACTER_ROWS + 1];

// Keys and panel colours, and the size of a character key.
constexpr int PANEL_COLOUR = 7;
constexpr int CHARACTER_KEY_COLOUR = 15;
constexpr int16_t CHARACTER_KEY_SIZE = 35;
// The shifted character on the number-row keys, from the key's corner.
constexpr int16_t NUMBER_SYMBOL_DX = 14;
constexpr int16_t NUMBER_SYMBOL_DY = 8;
// The panel under the keys.
constexpr int16_t PANEL_LEFT = 10, PANEL_TOP = 45, PANEL_RIGHT = 615, PANEL_BOTTOM = 275;
