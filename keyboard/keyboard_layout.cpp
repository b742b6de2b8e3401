#include "keyboard/keyboard_layout.h"

#include "shared/key_codes.h"

namespace {
constexpr int DARK_GREY = 8;
constexpr int WHITE = 15;
}  // namespace

// clang-format off
const NamedKey named_keys[NAMED_KEY_COUNT] = {
  // caps (x, y, width, height)             count  idle       texts (x, y, text)
  {{{ 20, 50, 35, 35}},                      1, DARK_GREY, {{27, 64, "Esc"}}},
  {{{ 90, 50, 35, 35}},                      1, WHITE,     {{100, 65, "F1"}}},
  {{{125, 50, 35, 35}},                      1, WHITE,     {{135, 65, "F2 "}}},
  {{{160, 50, 35, 35}},                      1, WHITE,     {{170, 65, "F3"}}},
  {{{195, 50, 35, 35}},                      1, WHITE,     {{205, 65, "F4"}}},
  {{{247, 50, 35, 35}},                      1, DARK_GREY, {{257, 65, "F5"}}},
  {{{282, 50, 35, 35}},                      1, DARK_GREY, {{292, 65, "F6"}}},
  {{{317, 50, 35, 35}},                      1, DARK_GREY, {{327, 65, "F7"}}},
  {{{352, 50, 35, 35}},                      1, DARK_GREY, {{362, 65, "F8"}}},
  {{{405, 50, 35, 35}},                      1, WHITE,     {{415, 65, "F9"}}},
  {{{440, 50, 35, 35}},                      1, WHITE,     {{448, 65, "F"}, {454, 65, "10"}}},
  {{{475, 50, 35, 35}},                      1, WHITE,     {{483, 65, "F"}, {489, 65, "11"}}},
  {{{510, 50, 35, 35}},                      1, WHITE,     {{518, 65, "F"}, {524, 65, "12"}}},
  {{{ 20, 130, 53, 35}},                     1, DARK_GREY, {{30, 140, "|<--"}, {30, 148, "-->|"}}},
  {{{ 20, 165, 62, 35}},                     1, DARK_GREY, {{35, 175, "Caps"}, {35, 185, "Lock"}}},
  {{{ 20, 200, 43, 35}},                     1, DARK_GREY, {{37, 212, "^"}, {37, 215, "|"}}},
  {{{ 20, 235, 52, 35}},                     1, DARK_GREY, {{32, 250, "Ctrl"}}},
  {{{ 90, 235, 54, 35}},                     1, DARK_GREY, {{105, 250, "Alt"}}},
  {{{145, 235, 280, 35}},                    1, WHITE,     {}},
  {{{476, 95, 70, 35}},                      1, DARK_GREY, {{490, 110, "<"}, {492, 110, "-"}, {496, 110, "-"},
                                                           {500, 110, "-"}}},
  {{{495, 130, 8, 35}, {503, 130, 43, 70}},  2, DARK_GREY, {{522, 155, "|"}, {520, 159, "-"}, {515, 159, "-"},
                                                           {515, 159, "<"}}},
  {{{449, 200, 97, 35}},                     1, DARK_GREY, {{472, 212, "^"}, {472, 215, "|"}}},
  {{{425, 235, 52, 35}},                     1, DARK_GREY, {{433, 250, "A"}, {439, 250, "l"}, {445, 250, "t"},
                                                           {455, 250, "G"}, {461, 250, "r"}}},
  {{{494, 235, 52, 35}},                     1, DARK_GREY, {{505, 250, "Ctrl"}}},
  {{{ 20, 95, 35, 35}},                      1, WHITE,     {{35, 101, "\xAA"}, {30, 112, "`"}, {40, 112, "|"}}},
};

const CodeKeys code_keys[] = {
  // code              first key        second key
  {' ',                SPACE_BAR,       -1},
  {'`',                BACKQUOTE_KEY,   -1},
  {KEY_CTRL,           LEFT_CTRL_KEY,   RIGHT_CTRL_KEY},
  {KEY_LEFT_SHIFT,     LEFT_SHIFT_KEY,  -1},
  {KEY_ALT,            LEFT_ALT_KEY,    RIGHT_ALT_KEY},
  {KEY_CAPS_LOCK,      CAPS_LOCK_KEY,   -1},
  {KEY_F1,             F1_KEY,          -1},
  {KEY_F2,             F1_KEY + 1,      -1},
  {KEY_F3,             F1_KEY + 2,      -1},
  {KEY_F4,             F1_KEY + 3,      -1},
  {KEY_F5,             F1_KEY + 4,      -1},
  {KEY_F6,             F1_KEY + 5,      -1},
  {KEY_F7,             F1_KEY + 6,      -1},
  {KEY_F8,             F1_KEY + 7,      -1},
  {KEY_F9,             F1_KEY + 8,      -1},
  {KEY_F10,            F1_KEY + 9,      -1},
  {KEY_F11,            F1_KEY + 10,     -1},
  {KEY_F12,            F12_KEY,         -1},
  {KEY_RIGHT_SHIFT,    RIGHT_SHIFT_KEY, -1},
  {KEY_ESC,            ESC_KEY,         -1},
  {KEY_BACKSPACE,      BACKSPACE_KEY,   -1},
  {KEY_TAB,            TAB_KEY,         -1},
  {KEY_ENTER,          ENTER_KEY,       -1},
};
const int code_key_count = static_cast<int>(sizeof code_keys / sizeof code_keys[0]);

const char layout_chars[LAYOUT_LENGTH + 1] = "1234567890-=  QWERTYUIOP[]   ASDFGHJKL;'#   \\ZXCVBNM,./";

const SecondSymbol second_symbols[SECOND_SYMBOL_COUNT] = {
  // key   symbol  row column  offset
  {'[',  '{',    2,  11,     12, 8},
  {']',  '}',    2,  12,     14, 8},
  {';',  ':',    3,  10,     12, 8},
  {'\'', '@',    3,  11,     12, 8},
  {'#',  '~',    3,  12,     12, 8},
  {'\\', '|',    4,  1,      12, 8},
  {',',  '<',    4,  9,      12, 8},
  {'.',  '>',    4,  10,     12, 8},
  {'/',  '?',    4,  11,     12, 8},
};

// Row:                                  -  1    2   3   4
const int row_column_counts[CHARACTER_ROWS + 1] = {0, 13, 12, 12, 11};
const int16_t row_column_shift[CHARACTER_ROWS + 1] = {0, 0, 54, 62, 43};
// clang-format on
