#include "pc/hardware/bios_characters.h"

namespace pc {

// clang-format off
const BiosCharacters bios_characters[BIOS_CHARACTER_CODES] = {
  // kind          normal   shifted  ctrl        scan  key
  {CHAR_NONE,    CH_NONE, CH_NONE, CH_NONE},  // 00  (error byte)
  {CHAR_PLAIN,   27,      27,      27},       // 01  Esc
  {CHAR_PLAIN,   '1',     '!',     CH_NONE},  // 02  1
  {CHAR_PLAIN,   '2',     '"',     CH_NONE},  // 03  2
  {CHAR_PLAIN,   '3',     0x9C,    CH_NONE},  // 04  3 (pound sign)
  {CHAR_PLAIN,   '4',     '$',     CH_NONE},  // 05  4
  {CHAR_PLAIN,   '5',     '%',     CH_NONE},  // 06  5
  {CHAR_PLAIN,   '6',     '^',     30},       // 07  6
  {CHAR_PLAIN,   '7',     '&',     CH_NONE},  // 08  7
  {CHAR_PLAIN,   '8',     '*',     CH_NONE},  // 09  8
  {CHAR_PLAIN,   '9',     '(',     CH_NONE},  // 0A  9
  {CHAR_PLAIN,   '0',     ')',     CH_NONE},  // 0B  0
  {CHAR_PLAIN,   '-',     '_',     31},       // 0C  minus
  {CHAR_PLAIN,   '=',     '+',     CH_NONE},  // 0D  equals
  {CHAR_PLAIN,   8,       8,       127},      // 0E  Backspace
  {CHAR_PLAIN,   9,       CH_SCAN, CH_SCAN},  // 0F  Tab
  {CHAR_LETTER,  'q',     'Q',     17},       // 10  Q
  {CHAR_LETTER,  'w',     'W',     23},       // 11  W
  {CHAR_LETTER,  'e',     'E',     5},        // 12  E
  {CHAR_LETTER,  'r',     'R',     18},       // 13  R
  {CHAR_LETTER,  't',     'T',     20},       // 14  T
  {CHAR_LETTER,  'y',     'Y',     25},       // 15  Y
  {CHAR_LETTER,  'u',     'U',     21},       // 16  U
  {CHAR_LETTER,  'i',     'I',     9},        // 17  I
  {CHAR_LETTER,  'o',     'O',     15},       // 18  O
  {CHAR_LETTER,  'p',     'P',     16},       // 19  P
  {CHAR_PLAIN,   '[',     '{',     27},       // 1A  left bracket
  {CHAR_PLAIN,   ']',     '}',     29},       // 1B  right bracket
  {CHAR_PLAIN,   13,      13,      10},       // 1C  Enter
  {CHAR_NONE,    CH_NONE, CH_NONE, CH_NONE},  // 1D  Ctrl
  {CHAR_LETTER,  'a',     'A',     1},        // 1E  A
  {CHAR_LETTER,  's',     'S',     19},       // 1F  S
  {CHAR_LETTER,  'd',     'D',     4},        // 20  D
  {CHAR_LETTER,  'f',     'F',     6},        // 21  F
  {CHAR_LETTER,  'g',     'G',     7},        // 22  G
  {CHAR_LETTER,  'h',     'H',     8},        // 23  H
  {CHAR_LETTER,  'j',     'J',     10},       // 24  J
  {CHAR_LETTER,  'k',     'K',     11},       // 25  K
  {CHAR_LETTER,  'l',     'L',     12},       // 26  L
  {CHAR_PLAIN,   ';',     ':',     CH_NONE},  // 27  semicolon
  {CHAR_PLAIN,   '\'',    '@',     CH_NONE},  // 28  apostrophe
  {CHAR_PLAIN,   '`',     0xAA,    CH_NONE},  // 29  grave (not sign shifted)
  {CHAR_NONE,    CH_NONE, CH_NONE, CH_NONE},  // 2A  left Shift
  {CHAR_PLAIN,   '#',     '~',     CH_NONE},  // 2B  hash, left of Enter
  {CHAR_LETTER,  'z',     'Z',     26},       // 2C  Z
  {CHAR_LETTER,  'x',     'X',     24},       // 2D  X
  {CHAR_LETTER,  'c',     'C',     3},        // 2E  C
  {CHAR_LETTER,  'v',     'V',     22},       // 2F  V
  {CHAR_LETTER,  'b',     'B',     2},        // 30  B
  {CHAR_LETTER,  'n',     'N',     14},       // 31  N
  {CHAR_LETTER,  'm',     'M',     13},       // 32  M
  {CHAR_PLAIN,   ',',     '<',     CH_NONE},  // 33  comma
  {CHAR_PLAIN,   '.',     '>',     CH_NONE},  // 34  full stop
  {CHAR_PLAIN,   '/',     '?',     CH_NONE},  // 35  slash
  {CHAR_NONE,    CH_NONE, CH_NONE, CH_NONE},  // 36  right Shift
  {CHAR_PLAIN,   '*',     '*',     CH_NONE},  // 37  keypad star
  {CHAR_NONE,    CH_NONE, CH_NONE, CH_NONE},  // 38  Alt
  {CHAR_PLAIN,   ' ',     ' ',     ' '},      // 39  space bar
  {CHAR_NONE,    CH_NONE, CH_NONE, CH_NONE},  // 3A  Caps Lock
  {CHAR_PLAIN,   CH_SCAN, CH_SCAN, CH_SCAN},  // 3B  F1
  {CHAR_PLAIN,   CH_SCAN, CH_SCAN, CH_SCAN},  // 3C  F2
  {CHAR_PLAIN,   CH_SCAN, CH_SCAN, CH_SCAN},  // 3D  F3
  {CHAR_PLAIN,   CH_SCAN, CH_SCAN, CH_SCAN},  // 3E  F4
  {CHAR_PLAIN,   CH_SCAN, CH_SCAN, CH_SCAN},  // 3F  F5
  {CHAR_PLAIN,   CH_SCAN, CH_SCAN, CH_SCAN},  // 40  F6
  {CHAR_PLAIN,   CH_SCAN, CH_SCAN, CH_SCAN},  // 41  F7
  {CHAR_PLAIN,   CH_SCAN, CH_SCAN, CH_SCAN},  // 42  F8
  {CHAR_PLAIN,   CH_SCAN, CH_SCAN, CH_SCAN},  // 43  F9
  {CHAR_PLAIN,   CH_SCAN, CH_SCAN, CH_SCAN},  // 44  F10
  {CHAR_NONE,    CH_NONE, CH_NONE, CH_NONE},  // 45  Num Lock
  {CHAR_NONE,    CH_NONE, CH_NONE, CH_NONE},  // 46  Scroll Lock
  {CHAR_KEYPAD,  CH_SCAN, '7',     CH_SCAN},  // 47  keypad 7 / Home
  {CHAR_KEYPAD,  CH_SCAN, '8',     CH_SCAN},  // 48  keypad 8 / Up
  {CHAR_KEYPAD,  CH_SCAN, '9',     CH_SCAN},  // 49  keypad 9 / Page Up
  {CHAR_PLAIN,   '-',     '-',     CH_NONE},  // 4A  keypad minus
  {CHAR_KEYPAD,  CH_SCAN, '4',     CH_SCAN},  // 4B  keypad 4 / Left
  {CHAR_KEYPAD,  CH_NONE, '5',     CH_NONE},  // 4C  keypad 5
  {CHAR_KEYPAD,  CH_SCAN, '6',     CH_SCAN},  // 4D  keypad 6 / Right
  {CHAR_PLAIN,   '+',     '+',     CH_NONE},  // 4E  keypad plus
  {CHAR_KEYPAD,  CH_SCAN, '1',     CH_SCAN},  // 4F  keypad 1 / End
  {CHAR_KEYPAD,  CH_SCAN, '2',     CH_SCAN},  // 50  keypad 2 / Down
  {CHAR_KEYPAD,  CH_SCAN, '3',     CH_SCAN},  // 51  keypad 3 / Page Down
  {CHAR_KEYPAD,  CH_SCAN, '0',     CH_SCAN},  // 52  keypad 0 / Insert
  {CHAR_KEYPAD,  CH_SCAN, '.',     CH_SCAN},  // 53  keypad full stop / Delete
  {CHAR_NONE,    CH_NONE, CH_NONE, CH_NONE},  // 54  (none)
  {CHAR_NONE,    CH_NONE, CH_NONE, CH_NONE},  // 55  (none)
  {CHAR_PLAIN,   '\\',    '|',     28},       // 56  backslash, left of Z
  {CHAR_PLAIN,   CH_SCAN, CH_SCAN, CH_SCAN},  // 57  F11
  {CHAR_PLAIN,   CH_SCAN, CH_SCAN, CH_SCAN},  // 58  F12
};
// clang-format on

}  // namespace pc
