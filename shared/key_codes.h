// Key codes returned by read_key: the character printed on the unshifted key
// of the machine's keyboard (letters upper case), or one of these for keys
// without one.
#pragma once

#include <cstdint>

constexpr uint16_t KEY_CTRL = 200;
constexpr uint16_t KEY_LEFT_SHIFT = 201;
constexpr uint16_t KEY_ALT = 202;
constexpr uint16_t KEY_CAPS_LOCK = 203;
constexpr uint16_t KEY_F1 = 204;
constexpr uint16_t KEY_F2 = 205;
constexpr uint16_t KEY_F3 = 206;
constexpr uint16_t KEY_F4 = 207;
constexpr uint16_t KEY_F5 = 208;
constexpr uint16_t KEY_F6 = 209;
constexpr uint16_t KEY_F7 = 210;
constexpr uint16_t KEY_F8 = 211;
constexpr uint16_t KEY_F9 = 212;
constexpr uint16_t KEY_F10 = 213;
constexpr uint16_t KEY_F11 = 214;
constexpr uint16_t KEY_F12 = 215;
constexpr uint16_t KEY_RIGHT_SHIFT = 217;
constexpr uint16_t KEY_ESC = 220;
constexpr uint16_t KEY_BACKSPACE = 221;
constexpr uint16_t KEY_TAB = 222;
constexpr uint16_t KEY_ENTER = 223;
