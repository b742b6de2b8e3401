#include "shared/keyboard_layouts.h"

#include <cstddef>

#include "pc/graphics/bgi.h"
#include "pc/hardware/scan_codes.h"
#include "shared/key_codes.h"

namespace {

using namespace pc;

// Where the shifted character of a character key is written, from its corner.
constexpr int16_t SHIFTED_DY = 8;

// A white 35 x 35 key of character row 1 to 4, labelled with its own
// character; its shifted character, when it has one, at (shifted_dx, 8).
LayoutKey character_key(uint8_t scan_code, char character, char home_key, int16_t row, int16_t column,
                        const char* shifted, int16_t shifted_dx) {
  LayoutKey key{scan_code,
                static_cast<uint8_t>(character),
                static_cast<uint8_t>(home_key),
                1,
                {{key_column_x(row, column), key_row_y(row), CHARACTER_KEY_SIZE, CHARACTER_KEY_SIZE}},
                CHARACTER_KEY_COLOUR,
                static_cast<uint8_t>(character),
                {}};
  if (shifted != nullptr) key.legends[0] = {shifted_dx, SHIFTED_DY, shifted};
  return key;
}

// A key of the keypad, which the picture does not show: it gives the code
// of a main-block key, and lights that key.
LayoutKey keypad_key(uint8_t scan_code, char character) {
  return LayoutKey{scan_code, static_cast<uint8_t>(character), 0, 0, {}, 0, 0, {}};
}

// clang-format off

// The keys both keyboards have where they have them.
const LayoutKey function_row[] = {
  // scan      code     finger cap_count caps (x, y, width, height)  idle       label legends (dx, dy, text)
  {SCAN_ESC,   KEY_ESC, 'A',   1,        {{ 20, 50, 35, 35}},          DARKGRAY, 0,    {{7, 14, "Esc"}}},
  {SCAN_F1,    KEY_F1,  'S',   1,        {{ 90, 50, 35, 35}},          WHITE,     0,    {{10, 15, "F1"}}},
  {SCAN_F2,    KEY_F2,  'D',   1,        {{125, 50, 35, 35}},          WHITE,     0,    {{10, 15, "F2 "}}},
  {SCAN_F3,    KEY_F3,  'F',   1,        {{160, 50, 35, 35}},          WHITE,     0,    {{10, 15, "F3"}}},
  {SCAN_F4,    KEY_F4,  'F',   1,        {{195, 50, 35, 35}},          WHITE,     0,    {{10, 15, "F4"}}},
  {SCAN_F5,    KEY_F5,  'J',   1,        {{247, 50, 35, 35}},          DARKGRAY, 0,    {{10, 15, "F5"}}},
  {SCAN_F6,    KEY_F6,  'J',   1,        {{282, 50, 35, 35}},          DARKGRAY, 0,    {{10, 15, "F6"}}},
  {SCAN_F7,    KEY_F7,  'K',   1,        {{317, 50, 35, 35}},          DARKGRAY, 0,    {{10, 15, "F7"}}},
  {SCAN_F8,    KEY_F8,  'L',   1,        {{352, 50, 35, 35}},          DARKGRAY, 0,    {{10, 15, "F8"}}},
  {SCAN_F9,    KEY_F9,  ';',   1,        {{405, 50, 35, 35}},          WHITE,     0,    {{10, 15, "F9"}}},
  {SCAN_F10,   KEY_F10, ';',   1,        {{440, 50, 35, 35}},          WHITE,     0,    {{8, 15, "F"}, {14, 15, "10"}}},
  {SCAN_F11,   KEY_F11, ';',   1,        {{475, 50, 35, 35}},          WHITE,     0,    {{8, 15, "F"}, {14, 15, "11"}}},
  {SCAN_F12,   KEY_F12, ';',   1,        {{510, 50, 35, 35}},          WHITE,     0,    {{8, 15, "F"}, {14, 15, "12"}}},
};

// The keys around the character keys that both keyboards have alike; the
// right Ctrl and Alt give the codes of the left ones and light with them.
const LayoutKey shared_named_keys[] = {
  // scan              code             finger cap_count caps                   idle       label legends
  {SCAN_TAB,           KEY_TAB,         'A',   1,        {{ 20, 130, 53, 35}},  DARKGRAY, 0,    {{10, 10, "|<--"},
                                                                                                   {10, 18, "-->|"}}},
  {SCAN_CAPS_LOCK,     KEY_CAPS_LOCK,   'A',   1,        {{ 20, 165, 62, 35}},  DARKGRAY, 0,    {{15, 10, "Caps"},
                                                                                                   {15, 20, "Lock"}}},
  {SCAN_CTRL,          KEY_CTRL,        'A',   1,        {{ 20, 235, 52, 35}},  DARKGRAY, 0,    {{12, 15, "Ctrl"}}},
  {SCAN_ALT,           KEY_ALT,         0,     1,        {{ 90, 235, 54, 35}},  DARKGRAY, 0,    {{15, 15, "Alt"}}},
  {SCAN_SPACE,         ' ',             0,     1,        {{145, 235, 280, 35}}, WHITE,     0,    {}},
  {SCAN_BACKSPACE,     KEY_BACKSPACE,   ';',   1,        {{476, 95, 70, 35}},   DARKGRAY, 0,    {{14, 15, "<"},
                                                                                                   {16, 15, "-"},
                                                                                                   {20, 15, "-"},
                                                                                                   {24, 15, "-"}}},
  {SCAN_RIGHT_SHIFT,   KEY_RIGHT_SHIFT, ';',   1,        {{449, 200, 97, 35}},  DARKGRAY, 0,    {{23, 12, "^"},
                                                                                                   {23, 15, "|"}}},
  {SCAN_RIGHT_ALT,     KEY_ALT,         0,     1,        {{425, 235, 52, 35}},  DARKGRAY, 0,    {{8, 15, "A"},
                                                                                                   {14, 15, "l"},
                                                                                                   {20, 15, "t"},
                                                                                                   {30, 15, "G"},
                                                                                                   {36, 15, "r"}}},
  {SCAN_RIGHT_CTRL,    KEY_CTRL,        ';',   1,        {{494, 235, 52, 35}},  DARKGRAY, 0,    {{11, 15, "Ctrl"}}},
};

// The character keys both keyboards have alike.
const LayoutKey shared_character_keys[] = {
  //            scan                key   finger row column shifted  at
  character_key(SCAN_1,             '1',  'A',   1,  2,     "!",     14),
  character_key(SCAN_4,             '4',  'F',   1,  5,     "$",     14),
  character_key(SCAN_5,             '5',  'F',   1,  6,     "%",     14),
  character_key(SCAN_6,             '6',  'J',   1,  7,     "^",     14),
  character_key(SCAN_7,             '7',  'J',   1,  8,     "&",     14),
  character_key(SCAN_8,             '8',  'K',   1,  9,     "*",     14),
  character_key(SCAN_9,             '9',  'L',   1,  10,    "(",     14),
  character_key(SCAN_0,             '0',  ';',   1,  11,    ")",     14),
  character_key(SCAN_MINUS,         '-',  ';',   1,  12,    "_",     14),
  character_key(SCAN_EQUALS,        '=',  ';',   1,  13,    "+",     14),
  character_key(SCAN_Q,             'Q',  'A',   2,  1,     nullptr, 0),
  character_key(SCAN_W,             'W',  'S',   2,  2,     nullptr, 0),
  character_key(SCAN_E,             'E',  'D',   2,  3,     nullptr, 0),
  character_key(SCAN_R,             'R',  'F',   2,  4,     nullptr, 0),
  character_key(SCAN_T,             'T',  'F',   2,  5,     nullptr, 0),
  character_key(SCAN_Y,             'Y',  'J',   2,  6,     nullptr, 0),
  character_key(SCAN_U,             'U',  'J',   2,  7,     nullptr, 0),
  character_key(SCAN_I,             'I',  'K',   2,  8,     nullptr, 0),
  character_key(SCAN_O,             'O',  'L',   2,  9,     nullptr, 0),
  character_key(SCAN_P,             'P',  ';',   2,  10,    nullptr, 0),
  character_key(SCAN_LEFT_BRACKET,  '[',  ';',   2,  11,    "{",     12),
  character_key(SCAN_RIGHT_BRACKET, ']',  ';',   2,  12,    "}",     14),
  character_key(SCAN_A,             'A',  'A',   3,  1,     nullptr, 0),
  character_key(SCAN_S,             'S',  'S',   3,  2,     nullptr, 0),
  character_key(SCAN_D,             'D',  'D',   3,  3,     nullptr, 0),
  character_key(SCAN_F,             'F',  'F',   3,  4,     nullptr, 0),
  character_key(SCAN_G,             'G',  'F',   3,  5,     nullptr, 0),
  character_key(SCAN_H,             'H',  'J',   3,  6,     nullptr, 0),
  character_key(SCAN_J,             'J',  'J',   3,  7,     nullptr, 0),
  character_key(SCAN_K,             'K',  'K',   3,  8,     nullptr, 0),
  character_key(SCAN_L,             'L',  'L',   3,  9,     nullptr, 0),
  character_key(SCAN_SEMICOLON,     ';',  ';',   3,  10,    ":",     12),
  character_key(SCAN_Z,             'Z',  'A',   4,  2,     nullptr, 0),
  character_key(SCAN_X,             'X',  'S',   4,  3,     nullptr, 0),
  character_key(SCAN_C,             'C',  'D',   4,  4,     nullptr, 0),
  character_key(SCAN_V,             'V',  'F',   4,  5,     nullptr, 0),
  character_key(SCAN_B,             'B',  'F',   4,  6,     nullptr, 0),
  character_key(SCAN_N,             'N',  'J',   4,  7,     nullptr, 0),
  character_key(SCAN_M,             'M',  'J',   4,  8,     nullptr, 0),
  character_key(SCAN_COMMA,         ',',  'K',   4,  9,     "<",     12),
  character_key(SCAN_PERIOD,        '.',  'L',   4,  10,    ">",     12),
  character_key(SCAN_SLASH,         '/',  ';',   4,  11,    "?",     12),
};

// The UK 102-key keyboard's own keys: a narrow left Shift and the
// backslash key beside it, the "#" key left of an Enter two rows high, and
// the legends of code page 437's UK layout (the pound sign over 3).
const LayoutKey uk_keys[] = {
  // scan             code            finger cap_count caps                  idle       label legends
  {SCAN_LEFT_SHIFT,   KEY_LEFT_SHIFT, 'A',   1,        {{20, 200, 43, 35}},  DARKGRAY, 0,    {{17, 12, "^"},
                                                                                                {17, 15, "|"}}},
  {SCAN_ENTER,        KEY_ENTER,      ';',   2,        {{495, 130, 8, 35},
                                                        {503, 130, 43, 70}}, DARKGRAY, 0,    {{27, 25, "|"},
                                                                                                {25, 29, "-"},
                                                                                                {20, 29, "-"},
                                                                                                {20, 29, "<"}}},
  {SCAN_GRAVE,        '`',            'A',   1,        {{20, 95, 35, 35}},   WHITE,     0,    {{15, 6, "\xAA"},
                                                                                                {10, 17, "`"},
                                                                                                {20, 17, "|"}}},
  //            scan                key   finger row column shifted  at
  character_key(SCAN_2,             '2',  'S',   1,  3,     "\"",    14),
  character_key(SCAN_3,             '3',  'D',   1,  4,     "\x9C",  14),
  character_key(SCAN_APOSTROPHE,    '\'', ';',   3,  11,    "@",     12),
  character_key(SCAN_HASH,          '#',  ';',   3,  12,    "~",     12),
  character_key(SCAN_BACKSLASH,     '\\', 'A',   4,  1,     "|",     12),
};

// The US 101-key keyboard's own keys: no key left of Z and a wide left
// Shift, the backslash key above an Enter one row high (the key the UK
// keyboard has left of Enter), and the legends of a US keyboard.
const LayoutKey us_keys[] = {
  // scan             code            finger cap_count caps                  idle       label legends
  {SCAN_LEFT_SHIFT,   KEY_LEFT_SHIFT, 'A',   1,        {{20, 200, 78, 35}},  DARKGRAY, 0,    {{17, 12, "^"},
                                                                                                {17, 15, "|"}}},
  {SCAN_ENTER,        KEY_ENTER,      ';',   1,        {{467, 165, 79, 35}}, DARKGRAY, 0,    {{55, 9, "|"},
                                                                                                {53, 13, "-"},
                                                                                                {48, 13, "-"},
                                                                                                {48, 13, "<"}}},
  {SCAN_HASH,         '\\',           ';',   1,        {{494, 130, 52, 35}}, WHITE,     '\\', {{21, 8, "|"}}},
  //            scan                key   finger row column shifted  at
  character_key(SCAN_GRAVE,         '`',  'A',   1,  1,     "~",     14),
  character_key(SCAN_2,             '2',  'S',   1,  3,     "@",     14),
  character_key(SCAN_3,             '3',  'D',   1,  4,     "#",     14),
  character_key(SCAN_APOSTROPHE,    '\'', ';',   3,  11,    "\"",    12),
};

// The keypad's keys that give a code: the codes of main-block keys.
const LayoutKey keypad_keys[] = {
  keypad_key(SCAN_KP_STAR, '*'),  keypad_key(SCAN_KP_7, '7'),      keypad_key(SCAN_KP_8, '8'),
  keypad_key(SCAN_KP_9, '9'),     keypad_key(SCAN_KP_MINUS, '-'),  keypad_key(SCAN_KP_4, '4'),
  keypad_key(SCAN_KP_5, '5'),     keypad_key(SCAN_KP_6, '6'),      keypad_key(SCAN_KP_PLUS, '+'),
  keypad_key(SCAN_KP_1, '1'),     keypad_key(SCAN_KP_2, '2'),      keypad_key(SCAN_KP_3, '3'),
  keypad_key(SCAN_KP_0, '0'),     keypad_key(SCAN_KP_PERIOD, '.'),
};

// clang-format on

template <std::size_t N>
void add_keys(std::vector<LayoutKey>& keys, const LayoutKey (&group)[N]) {
  keys.insert(keys.end(), group, group + N);
}

// A keyboard: the shared keys, its own, and the keypad.
template <std::size_t N>
std::vector<LayoutKey> keyboard_of(const LayoutKey (&own_keys)[N]) {
  std::vector<LayoutKey> keys;
  add_keys(keys, function_row);
  add_keys(keys, shared_named_keys);
  add_keys(keys, own_keys);
  add_keys(keys, shared_character_keys);
  add_keys(keys, keypad_keys);
  return keys;
}

}  // namespace

const std::vector<LayoutKey>& keyboard_keys(pc::KeyboardLayout layout) {
  static const std::vector<LayoutKey> keyboards[pc::KEYBOARD_LAYOUT_COUNT] = {keyboard_of(uk_keys),
                                                                              keyboard_of(us_keys)};
  return keyboards[pc::known_keyboard_layout(layout)];
}

const LayoutKey* key_of_code(pc::KeyboardLayout layout, uint8_t code) {
  for (const LayoutKey& k : keyboard_keys(layout)) {
    if (k.code == code) return &k;
  }
  return nullptr;
}

const LayoutKey* key_of_scan_code(pc::KeyboardLayout layout, uint8_t scan_code) {
  for (const LayoutKey& k : keyboard_keys(layout)) {
    if (k.scan_code == scan_code) return &k;
  }
  return nullptr;
}

bool keyboard_lacks(pc::KeyboardLayout layout, uint8_t code) { return key_of_code(layout, code) == nullptr; }
