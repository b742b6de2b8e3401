#include "pc/display/sdl_scancodes.h"

namespace pc {

// The keys of a UK 102-key keyboard. Scancodes the keyboard does not have
// (and Pause, whose six-byte sequence does not fit a row) send nothing.
// clang-format off
const SdlKeyRow sdl_key_rows[] = {
    // {extended, set-1 make code}  // SDL_Scancode: key
    {0, 0x00},   //   0 UNKNOWN: nothing
    {0, 0x00},   //   1 (no key)
    {0, 0x00},   //   2 (no key)
    {0, 0x00},   //   3 (no key)
    {0, 0x1E},   //   4 A
    {0, 0x30},   //   5 B
    {0, 0x2E},   //   6 C
    {0, 0x20},   //   7 D
    {0, 0x12},   //   8 E
    {0, 0x21},   //   9 F
    {0, 0x22},   //  10 G
    {0, 0x23},   //  11 H
    {0, 0x17},   //  12 I
    {0, 0x24},   //  13 J
    {0, 0x25},   //  14 K
    {0, 0x26},   //  15 L
    {0, 0x32},   //  16 M
    {0, 0x31},   //  17 N
    {0, 0x18},   //  18 O
    {0, 0x19},   //  19 P
    {0, 0x10},   //  20 Q
    {0, 0x13},   //  21 R
    {0, 0x1F},   //  22 S
    {0, 0x14},   //  23 T
    {0, 0x16},   //  24 U
    {0, 0x2F},   //  25 V
    {0, 0x11},   //  26 W
    {0, 0x2D},   //  27 X
    {0, 0x15},   //  28 Y
    {0, 0x2C},   //  29 Z
    {0, 0x02},   //  30 1
    {0, 0x03},   //  31 2
    {0, 0x04},   //  32 3
    {0, 0x05},   //  33 4
    {0, 0x06},   //  34 5
    {0, 0x07},   //  35 6
    {0, 0x08},   //  36 7
    {0, 0x09},   //  37 8
    {0, 0x0A},   //  38 9
    {0, 0x0B},   //  39 0
    {0, 0x1C},   //  40 RETURN: Enter
    {0, 0x01},   //  41 ESCAPE
    {0, 0x0E},   //  42 BACKSPACE
    {0, 0x0F},   //  43 TAB
    {0, 0x39},   //  44 SPACE
    {0, 0x0C},   //  45 MINUS
    {0, 0x0D},   //  46 EQUALS
    {0, 0x1A},   //  47 LEFTBRACKET
    {0, 0x1B},   //  48 RIGHTBRACKET
    {0, 0x2B},   //  49 BACKSLASH: # key as X servers often report it (UK)
    {0, 0x2B},   //  50 NONUSHASH: # key, left of Enter (UK)
    {0, 0x27},   //  51 SEMICOLON
    {0, 0x28},   //  52 APOSTROPHE
    {0, 0x29},   //  53 GRAVE: grave accent, left of 1
    {0, 0x33},   //  54 COMMA
    {0, 0x34},   //  55 PERIOD
    {0, 0x35},   //  56 SLASH
    {0, 0x3A},   //  57 CAPSLOCK
    {0, 0x3B},   //  58 F1
    {0, 0x3C},   //  59 F2
    {0, 0x3D},   //  60 F3
    {0, 0x3E},   //  61 F4
    {0, 0x3F},   //  62 F5
    {0, 0x40},   //  63 F6
    {0, 0x41},   //  64 F7
    {0, 0x42},   //  65 F8
    {0, 0x43},   //  66 F9
    {0, 0x44},   //  67 F10
    {0, 0x57},   //  68 F11
    {0, 0x58},   //  69 F12
    {1, 0x37},   //  70 PRINTSCREEN: Print Screen (a real keyboard adds E0 2A / E0 AA around it)
    {0, 0x46},   //  71 SCROLLLOCK
    {0, 0x00},   //  72 PAUSE: Pause (E1 1D 45 E1 9D C5 does not fit a row)
    {1, 0x52},   //  73 INSERT
    {1, 0x47},   //  74 HOME
    {1, 0x49},   //  75 PAGEUP
    {1, 0x53},   //  76 DELETE
    {1, 0x4F},   //  77 END
    {1, 0x51},   //  78 PAGEDOWN
    {1, 0x4D},   //  79 RIGHT
    {1, 0x4B},   //  80 LEFT
    {1, 0x50},   //  81 DOWN
    {1, 0x48},   //  82 UP
    {0, 0x45},   //  83 NUMLOCKCLEAR: Num Lock
    {1, 0x35},   //  84 KP_DIVIDE
    {0, 0x37},   //  85 KP_MULTIPLY
    {0, 0x4A},   //  86 KP_MINUS
    {0, 0x4E},   //  87 KP_PLUS
    {1, 0x1C},   //  88 KP_ENTER
    {0, 0x4F},   //  89 KP_1
    {0, 0x50},   //  90 KP_2
    {0, 0x51},   //  91 KP_3
    {0, 0x4B},   //  92 KP_4
    {0, 0x4C},   //  93 KP_5
    {0, 0x4D},   //  94 KP_6
    {0, 0x47},   //  95 KP_7
    {0, 0x48},   //  96 KP_8
    {0, 0x49},   //  97 KP_9
    {0, 0x52},   //  98 KP_0
    {0, 0x53},   //  99 KP_PERIOD: keypad full stop
    {0, 0x56},   // 100 NONUSBACKSLASH: backslash, left of Z (UK)
    {0, 0x00},   // 101 APPLICATION: not on a UK 102-key keyboard
    {0, 0x00},   // 102 POWER: not on a UK 102-key keyboard
    {0, 0x00},   // 103 KP_EQUALS: not on a UK 102-key keyboard
    {0, 0x00},   // 104 F13: not on a UK 102-key keyboard
    {0, 0x00},   // 105 F14: not on a UK 102-key keyboard
    {0, 0x00},   // 106 F15: not on a UK 102-key keyboard
    {0, 0x00},   // 107 F16: not on a UK 102-key keyboard
    {0, 0x00},   // 108 F17: not on a UK 102-key keyboard
    {0, 0x00},   // 109 F18: not on a UK 102-key keyboard
    {0, 0x00},   // 110 F19: not on a UK 102-key keyboard
    {0, 0x00},   // 111 F20: not on a UK 102-key keyboard
    {0, 0x00},   // 112 F21: not on a UK 102-key keyboard
    {0, 0x00},   // 113 F22: not on a UK 102-key keyboard
    {0, 0x00},   // 114 F23: not on a UK 102-key keyboard
    {0, 0x00},   // 115 F24: not on a UK 102-key keyboard
    {0, 0x00},   // 116 EXECUTE: not on a UK 102-key keyboard
    {0, 0x00},   // 117 HELP: not on a UK 102-key keyboard
    {0, 0x00},   // 118 MENU: not on a UK 102-key keyboard
    {0, 0x00},   // 119 SELECT: not on a UK 102-key keyboard
    {0, 0x00},   // 120 STOP: not on a UK 102-key keyboard
    {0, 0x00},   // 121 AGAIN: not on a UK 102-key keyboard
    {0, 0x00},   // 122 UNDO: not on a UK 102-key keyboard
    {0, 0x00},   // 123 CUT: not on a UK 102-key keyboard
    {0, 0x00},   // 124 COPY: not on a UK 102-key keyboard
    {0, 0x00},   // 125 PASTE: not on a UK 102-key keyboard
    {0, 0x00},   // 126 FIND: not on a UK 102-key keyboard
    {0, 0x00},   // 127 MUTE: not on a UK 102-key keyboard
    {0, 0x00},   // 128 VOLUMEUP: not on a UK 102-key keyboard
    {0, 0x00},   // 129 VOLUMEDOWN: not on a UK 102-key keyboard
    {0, 0x00},   // 130 LOCKINGCAPSLOCK: not on a UK 102-key keyboard
    {0, 0x00},   // 131 LOCKINGNUMLOCK: not on a UK 102-key keyboard
    {0, 0x00},   // 132 LOCKINGSCROLLLOCK: not on a UK 102-key keyboard
    {0, 0x00},   // 133 KP_COMMA: not on a UK 102-key keyboard
    {0, 0x00},   // 134 KP_EQUALSAS400: not on a UK 102-key keyboard
    {0, 0x00},   // 135 INTERNATIONAL1: not on a UK 102-key keyboard
    {0, 0x00},   // 136 INTERNATIONAL2: not on a UK 102-key keyboard
    {0, 0x00},   // 137 INTERNATIONAL3: not on a UK 102-key keyboard
    {0, 0x00},   // 138 INTERNATIONAL4: not on a UK 102-key keyboard
    {0, 0x00},   // 139 INTERNATIONAL5: not on a UK 102-key keyboard
    {0, 0x00},   // 140 INTERNATIONAL6: not on a UK 102-key keyboard
    {0, 0x00},   // 141 INTERNATIONAL7: not on a UK 102-key keyboard
    {0, 0x00},   // 142 INTERNATIONAL8: not on a UK 102-key keyboard
    {0, 0x00},   // 143 INTERNATIONAL9: not on a UK 102-key keyboard
    {0, 0x00},   // 144 LANG1: not on a UK 102-key keyboard
    {0, 0x00},   // 145 LANG2: not on a UK 102-key keyboard
    {0, 0x00},   // 146 LANG3: not on a UK 102-key keyboard
    {0, 0x00},   // 147 LANG4: not on a UK 102-key keyboard
    {0, 0x00},   // 148 LANG5: not on a UK 102-key keyboard
    {0, 0x00},   // 149 LANG6: not on a UK 102-key keyboard
    {0, 0x00},   // 150 LANG7: not on a UK 102-key keyboard
    {0, 0x00},   // 151 LANG8: not on a UK 102-key keyboard
    {0, 0x00},   // 152 LANG9: not on a UK 102-key keyboard
    {0, 0x00},   // 153 ALTERASE: not on a UK 102-key keyboard
    {0, 0x00},   // 154 SYSREQ: not on a UK 102-key keyboard
    {0, 0x00},   // 155 CANCEL: not on a UK 102-key keyboard
    {0, 0x00},   // 156 CLEAR: not on a UK 102-key keyboard
    {0, 0x00},   // 157 PRIOR: not on a UK 102-key keyboard
    {0, 0x00},   // 158 RETURN2: not on a UK 102-key keyboard
    {0, 0x00},   // 159 SEPARATOR: not on a UK 102-key keyboard
    {0, 0x00},   // 160 OUT: not on a UK 102-key keyboard
    {0, 0x00},   // 161 OPER: not on a UK 102-key keyboard
    {0, 0x00},   // 162 CLEARAGAIN: not on a UK 102-key keyboard
    {0, 0x00},   // 163 CRSEL: not on a UK 102-key keyboard
    {0, 0x00},   // 164 EXSEL: not on a UK 102-key keyboard
    {0, 0x00},   // 165 (no key)
    {0, 0x00},   // 166 (no key)
    {0, 0x00},   // 167 (no key)
    {0, 0x00},   // 168 (no key)
    {0, 0x00},   // 169 (no key)
    {0, 0x00},   // 170 (no key)
    {0, 0x00},   // 171 (no key)
    {0, 0x00},   // 172 (no key)
    {0, 0x00},   // 173 (no key)
    {0, 0x00},   // 174 (no key)
    {0, 0x00},   // 175 (no key)
    {0, 0x00},   // 176 KP_00: not on a UK 102-key keyboard
    {0, 0x00},   // 177 KP_000: not on a UK 102-key keyboard
    {0, 0x00},   // 178 THOUSANDSSEPARATOR: not on a UK 102-key keyboard
    {0, 0x00},   // 179 DECIMALSEPARATOR: not on a UK 102-key keyboard
    {0, 0x00},   // 180 CURRENCYUNIT: not on a UK 102-key keyboard
    {0, 0x00},   // 181 CURRENCYSUBUNIT: not on a UK 102-key keyboard
    {0, 0x00},   // 182 KP_LEFTPAREN: not on a UK 102-key keyboard
    {0, 0x00},   // 183 KP_RIGHTPAREN: not on a UK 102-key keyboard
    {0, 0x00},   // 184 KP_LEFTBRACE: not on a UK 102-key keyboard
    {0, 0x00},   // 185 KP_RIGHTBRACE: not on a UK 102-key keyboard
    {0, 0x00},   // 186 KP_TAB: not on a UK 102-key keyboard
    {0, 0x00},   // 187 KP_BACKSPACE: not on a UK 102-key keyboard
    {0, 0x00},   // 188 KP_A: not on a UK 102-key keyboard
    {0, 0x00},   // 189 KP_B: not on a UK 102-key keyboard
    {0, 0x00},   // 190 KP_C: not on a UK 102-key keyboard
    {0, 0x00},   // 191 KP_D: not on a UK 102-key keyboard
    {0, 0x00},   // 192 KP_E: not on a UK 102-key keyboard
    {0, 0x00},   // 193 KP_F: not on a UK 102-key keyboard
    {0, 0x00},   // 194 KP_XOR: not on a UK 102-key keyboard
    {0, 0x00},   // 195 KP_POWER: not on a UK 102-key keyboard
    {0, 0x00},   // 196 KP_PERCENT: not on a UK 102-key keyboard
    {0, 0x00},   // 197 KP_LESS: not on a UK 102-key keyboard
    {0, 0x00},   // 198 KP_GREATER: not on a UK 102-key keyboard
    {0, 0x00},   // 199 KP_AMPERSAND: not on a UK 102-key keyboard
    {0, 0x00},   // 200 KP_DBLAMPERSAND: not on a UK 102-key keyboard
    {0, 0x00},   // 201 KP_VERTICALBAR: not on a UK 102-key keyboard
    {0, 0x00},   // 202 KP_DBLVERTICALBAR: not on a UK 102-key keyboard
    {0, 0x00},   // 203 KP_COLON: not on a UK 102-key keyboard
    {0, 0x00},   // 204 KP_HASH: not on a UK 102-key keyboard
    {0, 0x00},   // 205 KP_SPACE: not on a UK 102-key keyboard
    {0, 0x00},   // 206 KP_AT: not on a UK 102-key keyboard
    {0, 0x00},   // 207 KP_EXCLAM: not on a UK 102-key keyboard
    {0, 0x00},   // 208 KP_MEMSTORE: not on a UK 102-key keyboard
    {0, 0x00},   // 209 KP_MEMRECALL: not on a UK 102-key keyboard
    {0, 0x00},   // 210 KP_MEMCLEAR: not on a UK 102-key keyboard
    {0, 0x00},   // 211 KP_MEMADD: not on a UK 102-key keyboard
    {0, 0x00},   // 212 KP_MEMSUBTRACT: not on a UK 102-key keyboard
    {0, 0x00},   // 213 KP_MEMMULTIPLY: not on a UK 102-key keyboard
    {0, 0x00},   // 214 KP_MEMDIVIDE: not on a UK 102-key keyboard
    {0, 0x00},   // 215 KP_PLUSMINUS: not on a UK 102-key keyboard
    {0, 0x00},   // 216 KP_CLEAR: not on a UK 102-key keyboard
    {0, 0x00},   // 217 KP_CLEARENTRY: not on a UK 102-key keyboard
    {0, 0x00},   // 218 KP_BINARY: not on a UK 102-key keyboard
    {0, 0x00},   // 219 KP_OCTAL: not on a UK 102-key keyboard
    {0, 0x00},   // 220 KP_DECIMAL: not on a UK 102-key keyboard
    {0, 0x00},   // 221 KP_HEXADECIMAL: not on a UK 102-key keyboard
    {0, 0x00},   // 222 (no key)
    {0, 0x00},   // 223 (no key)
    {0, 0x1D},   // 224 LCTRL
    {0, 0x2A},   // 225 LSHIFT
    {0, 0x38},   // 226 LALT
    {0, 0x00},   // 227 LGUI: not on a UK 102-key keyboard
    {1, 0x1D},   // 228 RCTRL
    {0, 0x36},   // 229 RSHIFT
    {1, 0x38},   // 230 RALT: right Alt (Alt Gr)
    {0, 0x00},   // 231 RGUI: not on a UK 102-key keyboard
};
// clang-format on

static_assert(sizeof(sdl_key_rows) / sizeof(sdl_key_rows[0]) == SDL_KEY_ROWS, "one row per scancode, 0 to SDL_SCANCODE_RGUI");

bool sdl_scan_key(SDL_Scancode scancode, ScanKey& key) {
  const int index = static_cast<int>(scancode);
  if (index < 0 || index >= SDL_KEY_ROWS) return false;
  const SdlKeyRow row = sdl_key_rows[index];
  if (row.code == 0) return false;
  key = ScanKey{row.extended != 0, row.code};
  return true;
}

}  // namespace pc
