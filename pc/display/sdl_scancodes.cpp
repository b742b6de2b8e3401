#include "pc/display/sdl_scancodes.h"

#include "pc/hardware/scan_codes.h"

namespace pc {

// The keys of a UK 102-key keyboard. Scancodes the keyboard does not have
// (and Pause, whose six-byte sequence does not fit a row) send nothing.
// clang-format off
const SdlKeyRow sdl_key_rows[] = {
    // {extended, set-1 make code}      // SDL_Scancode: key
    {0, 0},                   //   0 UNKNOWN: nothing
    {0, 0},                   //   1 (no key)
    {0, 0},                   //   2 (no key)
    {0, 0},                   //   3 (no key)
    {0, SCAN_A},              //   4 A
    {0, SCAN_B},              //   5 B
    {0, SCAN_C},              //   6 C
    {0, SCAN_D},              //   7 D
    {0, SCAN_E},              //   8 E
    {0, SCAN_F},              //   9 F
    {0, SCAN_G},              //  10 G
    {0, SCAN_H},              //  11 H
    {0, SCAN_I},              //  12 I
    {0, SCAN_J},              //  13 J
    {0, SCAN_K},              //  14 K
    {0, SCAN_L},              //  15 L
    {0, SCAN_M},              //  16 M
    {0, SCAN_N},              //  17 N
    {0, SCAN_O},              //  18 O
    {0, SCAN_P},              //  19 P
    {0, SCAN_Q},              //  20 Q
    {0, SCAN_R},              //  21 R
    {0, SCAN_S},              //  22 S
    {0, SCAN_T},              //  23 T
    {0, SCAN_U},              //  24 U
    {0, SCAN_V},              //  25 V
    {0, SCAN_W},              //  26 W
    {0, SCAN_X},              //  27 X
    {0, SCAN_Y},              //  28 Y
    {0, SCAN_Z},              //  29 Z
    {0, SCAN_1},              //  30 1
    {0, SCAN_2},              //  31 2
    {0, SCAN_3},              //  32 3
    {0, SCAN_4},              //  33 4
    {0, SCAN_5},              //  34 5
    {0, SCAN_6},              //  35 6
    {0, SCAN_7},              //  36 7
    {0, SCAN_8},              //  37 8
    {0, SCAN_9},              //  38 9
    {0, SCAN_0},              //  39 0
    {0, SCAN_ENTER},          //  40 RETURN: Enter
    {0, SCAN_ESC},            //  41 ESCAPE
    {0, SCAN_BACKSPACE},      //  42 BACKSPACE
    {0, SCAN_TAB},            //  43 TAB
    {0, SCAN_SPACE},          //  44 SPACE
    {0, SCAN_MINUS},          //  45 MINUS
    {0, SCAN_EQUALS},         //  46 EQUALS
    {0, SCAN_LEFT_BRACKET},   //  47 LEFTBRACKET
    {0, SCAN_RIGHT_BRACKET},  //  48 RIGHTBRACKET
    {0, SCAN_HASH},           //  49 BACKSLASH: # key as X servers often report it (UK)
    {0, SCAN_HASH},           //  50 NONUSHASH: # key, left of Enter (UK)
    {0, SCAN_SEMICOLON},      //  51 SEMICOLON
    {0, SCAN_APOSTROPHE},     //  52 APOSTROPHE
    {0, SCAN_GRAVE},          //  53 GRAVE: grave accent, left of 1
    {0, SCAN_COMMA},          //  54 COMMA
    {0, SCAN_PERIOD},         //  55 PERIOD
    {0, SCAN_SLASH},          //  56 SLASH
    {0, SCAN_CAPS_LOCK},      //  57 CAPSLOCK
    {0, SCAN_F1},             //  58 F1
    {0, SCAN_F2},             //  59 F2
    {0, SCAN_F3},             //  60 F3
    {0, SCAN_F4},             //  61 F4
    {0, SCAN_F5},             //  62 F5
    {0, SCAN_F6},             //  63 F6
    {0, SCAN_F7},             //  64 F7
    {0, SCAN_F8},             //  65 F8
    {0, SCAN_F9},             //  66 F9
    {0, SCAN_F10},            //  67 F10
    {0, SCAN_F11},            //  68 F11
    {0, SCAN_F12},            //  69 F12
    {1, SCAN_PRINT_SCREEN},   //  70 PRINTSCREEN: Print Screen (a real keyboard adds E0 2A / E0 AA around it)
    {0, SCAN_SCROLL_LOCK},    //  71 SCROLLLOCK
    {0, 0},                   //  72 PAUSE: Pause (E1 1D 45 E1 9D C5 does not fit a row)
    {1, SCAN_INSERT},         //  73 INSERT
    {1, SCAN_HOME},           //  74 HOME
    {1, SCAN_PAGE_UP},        //  75 PAGEUP
    {1, SCAN_DELETE},         //  76 DELETE
    {1, SCAN_END},            //  77 END
    {1, SCAN_PAGE_DOWN},      //  78 PAGEDOWN
    {1, SCAN_RIGHT},          //  79 RIGHT
    {1, SCAN_LEFT},           //  80 LEFT
    {1, SCAN_DOWN},           //  81 DOWN
    {1, SCAN_UP},             //  82 UP
    {0, SCAN_NUM_LOCK},       //  83 NUMLOCKCLEAR: Num Lock
    {1, SCAN_KP_SLASH},       //  84 KP_DIVIDE
    {0, SCAN_KP_STAR},        //  85 KP_MULTIPLY
    {0, SCAN_KP_MINUS},       //  86 KP_MINUS
    {0, SCAN_KP_PLUS},        //  87 KP_PLUS
    {1, SCAN_KP_ENTER},       //  88 KP_ENTER
    {0, SCAN_KP_1},           //  89 KP_1
    {0, SCAN_KP_2},           //  90 KP_2
    {0, SCAN_KP_3},           //  91 KP_3
    {0, SCAN_KP_4},           //  92 KP_4
    {0, SCAN_KP_5},           //  93 KP_5
    {0, SCAN_KP_6},           //  94 KP_6
    {0, SCAN_KP_7},           //  95 KP_7
    {0, SCAN_KP_8},           //  96 KP_8
    {0, SCAN_KP_9},           //  97 KP_9
    {0, SCAN_KP_0},           //  98 KP_0
    {0, SCAN_KP_PERIOD},      //  99 KP_PERIOD: keypad full stop
    {0, SCAN_BACKSLASH},      // 100 NONUSBACKSLASH: backslash, left of Z (UK)
    {0, 0},                   // 101 APPLICATION: not on a UK 102-key keyboard
    {0, 0},                   // 102 POWER: not on a UK 102-key keyboard
    {0, 0},                   // 103 KP_EQUALS: not on a UK 102-key keyboard
    {0, 0},                   // 104 F13: not on a UK 102-key keyboard
    {0, 0},                   // 105 F14: not on a UK 102-key keyboard
    {0, 0},                   // 106 F15: not on a UK 102-key keyboard
    {0, 0},                   // 107 F16: not on a UK 102-key keyboard
    {0, 0},                   // 108 F17: not on a UK 102-key keyboard
    {0, 0},                   // 109 F18: not on a UK 102-key keyboard
    {0, 0},                   // 110 F19: not on a UK 102-key keyboard
    {0, 0},                   // 111 F20: not on a UK 102-key keyboard
    {0, 0},                   // 112 F21: not on a UK 102-key keyboard
    {0, 0},                   // 113 F22: not on a UK 102-key keyboard
    {0, 0},                   // 114 F23: not on a UK 102-key keyboard
    {0, 0},                   // 115 F24: not on a UK 102-key keyboard
    {0, 0},                   // 116 EXECUTE: not on a UK 102-key keyboard
    {0, 0},                   // 117 HELP: not on a UK 102-key keyboard
    {0, 0},                   // 118 MENU: not on a UK 102-key keyboard
    {0, 0},                   // 119 SELECT: not on a UK 102-key keyboard
    {0, 0},                   // 120 STOP: not on a UK 102-key keyboard
    {0, 0},                   // 121 AGAIN: not on a UK 102-key keyboard
    {0, 0},                   // 122 UNDO: not on a UK 102-key keyboard
    {0, 0},                   // 123 CUT: not on a UK 102-key keyboard
    {0, 0},                   // 124 COPY: not on a UK 102-key keyboard
    {0, 0},                   // 125 PASTE: not on a UK 102-key keyboard
    {0, 0},                   // 126 FIND: not on a UK 102-key keyboard
    {0, 0},                   // 127 MUTE: not on a UK 102-key keyboard
    {0, 0},                   // 128 VOLUMEUP: not on a UK 102-key keyboard
    {0, 0},                   // 129 VOLUMEDOWN: not on a UK 102-key keyboard
    {0, 0},                   // 130 LOCKINGCAPSLOCK: not on a UK 102-key keyboard
    {0, 0},                   // 131 LOCKINGNUMLOCK: not on a UK 102-key keyboard
    {0, 0},                   // 132 LOCKINGSCROLLLOCK: not on a UK 102-key keyboard
    {0, 0},                   // 133 KP_COMMA: not on a UK 102-key keyboard
    {0, 0},                   // 134 KP_EQUALSAS400: not on a UK 102-key keyboard
    {0, 0},                   // 135 INTERNATIONAL1: not on a UK 102-key keyboard
    {0, 0},                   // 136 INTERNATIONAL2: not on a UK 102-key keyboard
    {0, 0},                   // 137 INTERNATIONAL3: not on a UK 102-key keyboard
    {0, 0},                   // 138 INTERNATIONAL4: not on a UK 102-key keyboard
    {0, 0},                   // 139 INTERNATIONAL5: not on a UK 102-key keyboard
    {0, 0},                   // 140 INTERNATIONAL6: not on a UK 102-key keyboard
    {0, 0},                   // 141 INTERNATIONAL7: not on a UK 102-key keyboard
    {0, 0},                   // 142 INTERNATIONAL8: not on a UK 102-key keyboard
    {0, 0},                   // 143 INTERNATIONAL9: not on a UK 102-key keyboard
    {0, 0},                   // 144 LANG1: not on a UK 102-key keyboard
    {0, 0},                   // 145 LANG2: not on a UK 102-key keyboard
    {0, 0},                   // 146 LANG3: not on a UK 102-key keyboard
    {0, 0},                   // 147 LANG4: not on a UK 102-key keyboard
    {0, 0},                   // 148 LANG5: not on a UK 102-key keyboard
    {0, 0},                   // 149 LANG6: not on a UK 102-key keyboard
    {0, 0},                   // 150 LANG7: not on a UK 102-key keyboard
    {0, 0},                   // 151 LANG8: not on a UK 102-key keyboard
    {0, 0},                   // 152 LANG9: not on a UK 102-key keyboard
    {0, 0},                   // 153 ALTERASE: not on a UK 102-key keyboard
    {0, 0},                   // 154 SYSREQ: not on a UK 102-key keyboard
    {0, 0},                   // 155 CANCEL: not on a UK 102-key keyboard
    {0, 0},                   // 156 CLEAR: not on a UK 102-key keyboard
    {0, 0},                   // 157 PRIOR: not on a UK 102-key keyboard
    {0, 0},                   // 158 RETURN2: not on a UK 102-key keyboard
    {0, 0},                   // 159 SEPARATOR: not on a UK 102-key keyboard
    {0, 0},                   // 160 OUT: not on a UK 102-key keyboard
    {0, 0},                   // 161 OPER: not on a UK 102-key keyboard
    {0, 0},                   // 162 CLEARAGAIN: not on a UK 102-key keyboard
    {0, 0},                   // 163 CRSEL: not on a UK 102-key keyboard
    {0, 0},                   // 164 EXSEL: not on a UK 102-key keyboard
    {0, 0},                   // 165 (no key)
    {0, 0},                   // 166 (no key)
    {0, 0},                   // 167 (no key)
    {0, 0},                   // 168 (no key)
    {0, 0},                   // 169 (no key)
    {0, 0},                   // 170 (no key)
    {0, 0},                   // 171 (no key)
    {0, 0},                   // 172 (no key)
    {0, 0},                   // 173 (no key)
    {0, 0},                   // 174 (no key)
    {0, 0},                   // 175 (no key)
    {0, 0},                   // 176 KP_00: not on a UK 102-key keyboard
    {0, 0},                   // 177 KP_000: not on a UK 102-key keyboard
    {0, 0},                   // 178 THOUSANDSSEPARATOR: not on a UK 102-key keyboard
    {0, 0},                   // 179 DECIMALSEPARATOR: not on a UK 102-key keyboard
    {0, 0},                   // 180 CURRENCYUNIT: not on a UK 102-key keyboard
    {0, 0},                   // 181 CURRENCYSUBUNIT: not on a UK 102-key keyboard
    {0, 0},                   // 182 KP_LEFTPAREN: not on a UK 102-key keyboard
    {0, 0},                   // 183 KP_RIGHTPAREN: not on a UK 102-key keyboard
    {0, 0},                   // 184 KP_LEFTBRACE: not on a UK 102-key keyboard
    {0, 0},                   // 185 KP_RIGHTBRACE: not on a UK 102-key keyboard
    {0, 0},                   // 186 KP_TAB: not on a UK 102-key keyboard
    {0, 0},                   // 187 KP_BACKSPACE: not on a UK 102-key keyboard
    {0, 0},                   // 188 KP_A: not on a UK 102-key keyboard
    {0, 0},                   // 189 KP_B: not on a UK 102-key keyboard
    {0, 0},                   // 190 KP_C: not on a UK 102-key keyboard
    {0, 0},                   // 191 KP_D: not on a UK 102-key keyboard
    {0, 0},                   // 192 KP_E: not on a UK 102-key keyboard
    {0, 0},                   // 193 KP_F: not on a UK 102-key keyboard
    {0, 0},                   // 194 KP_XOR: not on a UK 102-key keyboard
    {0, 0},                   // 195 KP_POWER: not on a UK 102-key keyboard
    {0, 0},                   // 196 KP_PERCENT: not on a UK 102-key keyboard
    {0, 0},                   // 197 KP_LESS: not on a UK 102-key keyboard
    {0, 0},                   // 198 KP_GREATER: not on a UK 102-key keyboard
    {0, 0},                   // 199 KP_AMPERSAND: not on a UK 102-key keyboard
    {0, 0},                   // 200 KP_DBLAMPERSAND: not on a UK 102-key keyboard
    {0, 0},                   // 201 KP_VERTICALBAR: not on a UK 102-key keyboard
    {0, 0},                   // 202 KP_DBLVERTICALBAR: not on a UK 102-key keyboard
    {0, 0},                   // 203 KP_COLON: not on a UK 102-key keyboard
    {0, 0},                   // 204 KP_HASH: not on a UK 102-key keyboard
    {0, 0},                   // 205 KP_SPACE: not on a UK 102-key keyboard
    {0, 0},                   // 206 KP_AT: not on a UK 102-key keyboard
    {0, 0},                   // 207 KP_EXCLAM: not on a UK 102-key keyboard
    {0, 0},                   // 208 KP_MEMSTORE: not on a UK 102-key keyboard
    {0, 0},                   // 209 KP_MEMRECALL: not on a UK 102-key keyboard
    {0, 0},                   // 210 KP_MEMCLEAR: not on a UK 102-key keyboard
    {0, 0},                   // 211 KP_MEMADD: not on a UK 102-key keyboard
    {0, 0},                   // 212 KP_MEMSUBTRACT: not on a UK 102-key keyboard
    {0, 0},                   // 213 KP_MEMMULTIPLY: not on a UK 102-key keyboard
    {0, 0},                   // 214 KP_MEMDIVIDE: not on a UK 102-key keyboard
    {0, 0},                   // 215 KP_PLUSMINUS: not on a UK 102-key keyboard
    {0, 0},                   // 216 KP_CLEAR: not on a UK 102-key keyboard
    {0, 0},                   // 217 KP_CLEARENTRY: not on a UK 102-key keyboard
    {0, 0},                   // 218 KP_BINARY: not on a UK 102-key keyboard
    {0, 0},                   // 219 KP_OCTAL: not on a UK 102-key keyboard
    {0, 0},                   // 220 KP_DECIMAL: not on a UK 102-key keyboard
    {0, 0},                   // 221 KP_HEXADECIMAL: not on a UK 102-key keyboard
    {0, 0},                   // 222 (no key)
    {0, 0},                   // 223 (no key)
    {0, SCAN_CTRL},           // 224 LCTRL
    {0, SCAN_LEFT_SHIFT},     // 225 LSHIFT
    {0, SCAN_ALT},            // 226 LALT
    {0, 0},                   // 227 LGUI: not on a UK 102-key keyboard
    {1, SCAN_RIGHT_CTRL},     // 228 RCTRL
    {0, SCAN_RIGHT_SHIFT},    // 229 RSHIFT
    {1, SCAN_RIGHT_ALT},      // 230 RALT: right Alt (Alt Gr)
    {0, 0},                   // 231 RGUI: not on a UK 102-key keyboard
};
// clang-format on

static_assert(sizeof(sdl_key_rows) / sizeof(sdl_key_rows[0]) == SDL_KEY_ROWS,
              "one row per scancode, 0 to SDL_SCANCODE_RGUI");

bool sdl_scan_key(SDL_Scancode scancode, ScanKey& key) {
  const int index = static_cast<int>(scancode);
  if (index < 0 || index >= SDL_KEY_ROWS) return false;
  const SdlKeyRow row = sdl_key_rows[index];
  if (row.code == 0) return false;
  key = ScanKey{row.extended != 0, row.code};
  return true;
}

}  // namespace pc
