// The make codes of scan-code set 1 for the keys of a UK 102-key keyboard:
// the byte a key sends going down; going up it sends the same code with
// 0x80 added. The grey keys send 0xE0 first and then the code of the key
// whose place they took on the first keyboards.
#pragma once

#include <cstdint>

namespace pc {

// clang-format off
constexpr uint8_t SCAN_ESC           = 0x01;
constexpr uint8_t SCAN_1             = 0x02;
constexpr uint8_t SCAN_2             = 0x03;
constexpr uint8_t SCAN_3             = 0x04;
constexpr uint8_t SCAN_4             = 0x05;
constexpr uint8_t SCAN_5             = 0x06;
constexpr uint8_t SCAN_6             = 0x07;
constexpr uint8_t SCAN_7             = 0x08;
constexpr uint8_t SCAN_8             = 0x09;
constexpr uint8_t SCAN_9             = 0x0A;
constexpr uint8_t SCAN_0             = 0x0B;
constexpr uint8_t SCAN_MINUS         = 0x0C;
constexpr uint8_t SCAN_EQUALS        = 0x0D;
constexpr uint8_t SCAN_BACKSPACE     = 0x0E;
constexpr uint8_t SCAN_TAB           = 0x0F;
constexpr uint8_t SCAN_Q             = 0x10;
constexpr uint8_t SCAN_W             = 0x11;
constexpr uint8_t SCAN_E             = 0x12;
constexpr uint8_t SCAN_R             = 0x13;
constexpr uint8_t SCAN_T             = 0x14;
constexpr uint8_t SCAN_Y             = 0x15;
constexpr uint8_t SCAN_U             = 0x16;
constexpr uint8_t SCAN_I             = 0x17;
constexpr uint8_t SCAN_O             = 0x18;
constexpr uint8_t SCAN_P             = 0x19;
constexpr uint8_t SCAN_LEFT_BRACKET  = 0x1A;
constexpr uint8_t SCAN_RIGHT_BRACKET = 0x1B;
constexpr uint8_t SCAN_ENTER         = 0x1C;
constexpr uint8_t SCAN_CTRL          = 0x1D;  // left Ctrl
constexpr uint8_t SCAN_A             = 0x1E;
constexpr uint8_t SCAN_S             = 0x1F;
constexpr uint8_t SCAN_D             = 0x20;
constexpr uint8_t SCAN_F             = 0x21;
constexpr uint8_t SCAN_G             = 0x22;
constexpr uint8_t SCAN_H             = 0x23;
constexpr uint8_t SCAN_J             = 0x24;
constexpr uint8_t SCAN_K             = 0x25;
constexpr uint8_t SCAN_L             = 0x26;
constexpr uint8_t SCAN_SEMICOLON     = 0x27;
constexpr uint8_t SCAN_APOSTROPHE    = 0x28;
constexpr uint8_t SCAN_GRAVE         = 0x29;
constexpr uint8_t SCAN_LEFT_SHIFT    = 0x2A;
constexpr uint8_t SCAN_HASH          = 0x2B;  // left of Enter
constexpr uint8_t SCAN_Z             = 0x2C;
constexpr uint8_t SCAN_X             = 0x2D;
constexpr uint8_t SCAN_C             = 0x2E;
constexpr uint8_t SCAN_V             = 0x2F;
constexpr uint8_t SCAN_B             = 0x30;
constexpr uint8_t SCAN_N             = 0x31;
constexpr uint8_t SCAN_M             = 0x32;
constexpr uint8_t SCAN_COMMA         = 0x33;
constexpr uint8_t SCAN_PERIOD        = 0x34;
constexpr uint8_t SCAN_SLASH         = 0x35;
constexpr uint8_t SCAN_RIGHT_SHIFT   = 0x36;
constexpr uint8_t SCAN_KP_STAR       = 0x37;
constexpr uint8_t SCAN_ALT           = 0x38;  // left Alt
constexpr uint8_t SCAN_SPACE         = 0x39;
constexpr uint8_t SCAN_CAPS_LOCK     = 0x3A;
constexpr uint8_t SCAN_F1            = 0x3B;
constexpr uint8_t SCAN_F2            = 0x3C;
constexpr uint8_t SCAN_F3            = 0x3D;
constexpr uint8_t SCAN_F4            = 0x3E;
constexpr uint8_t SCAN_F5            = 0x3F;
constexpr uint8_t SCAN_F6            = 0x40;
constexpr uint8_t SCAN_F7            = 0x41;
constexpr uint8_t SCAN_F8            = 0x42;
constexpr uint8_t SCAN_F9            = 0x43;
constexpr uint8_t SCAN_F10           = 0x44;
constexpr uint8_t SCAN_NUM_LOCK      = 0x45;
constexpr uint8_t SCAN_SCROLL_LOCK   = 0x46;
constexpr uint8_t SCAN_KP_7          = 0x47;
constexpr uint8_t SCAN_KP_8          = 0x48;
constexpr uint8_t SCAN_KP_9          = 0x49;
constexpr uint8_t SCAN_KP_MINUS      = 0x4A;
constexpr uint8_t SCAN_KP_4          = 0x4B;
constexpr uint8_t SCAN_KP_5          = 0x4C;
constexpr uint8_t SCAN_KP_6          = 0x4D;
constexpr uint8_t SCAN_KP_PLUS       = 0x4E;
constexpr uint8_t SCAN_KP_1          = 0x4F;
constexpr uint8_t SCAN_KP_2          = 0x50;
constexpr uint8_t SCAN_KP_3          = 0x51;
constexpr uint8_t SCAN_KP_0          = 0x52;
constexpr uint8_t SCAN_KP_PERIOD     = 0x53;
constexpr uint8_t SCAN_BACKSLASH     = 0x56;  // left of Z
constexpr uint8_t SCAN_F11           = 0x57;
constexpr uint8_t SCAN_F12           = 0x58;

// The grey keys: 0xE0, then these codes.
constexpr uint8_t SCAN_KP_ENTER      = SCAN_ENTER;
constexpr uint8_t SCAN_RIGHT_CTRL    = SCAN_CTRL;
constexpr uint8_t SCAN_KP_SLASH      = SCAN_SLASH;
constexpr uint8_t SCAN_PRINT_SCREEN  = SCAN_KP_STAR;
constexpr uint8_t SCAN_RIGHT_ALT     = SCAN_ALT;
constexpr uint8_t SCAN_HOME          = SCAN_KP_7;
constexpr uint8_t SCAN_UP            = SCAN_KP_8;
constexpr uint8_t SCAN_PAGE_UP       = SCAN_KP_9;
constexpr uint8_t SCAN_LEFT          = SCAN_KP_4;
constexpr uint8_t SCAN_RIGHT         = SCAN_KP_6;
constexpr uint8_t SCAN_END           = SCAN_KP_1;
constexpr uint8_t SCAN_DOWN          = SCAN_KP_2;
constexpr uint8_t SCAN_PAGE_DOWN     = SCAN_KP_3;
constexpr uint8_t SCAN_INSERT        = SCAN_KP_0;
constexpr uint8_t SCAN_DELETE        = SCAN_KP_PERIOD;
// clang-format on

// The byte that announces a grey key, and the bit that marks a release.
constexpr uint8_t SCAN_EXTENDED_PREFIX = 0xE0;
constexpr uint8_t SCAN_RELEASE_BIT = 0x80;

}  // namespace pc
