// The bits of the BIOS keyboard flag bytes, which the BIOS keyboard handler
// sets and programs read.
#pragma once

#include <cstdint>

namespace pc {

// BIOS keyboard flag byte 0040:0017: shift states and locks.
constexpr uint8_t BIOS_RIGHT_SHIFT = 0x01;
constexpr uint8_t BIOS_LEFT_SHIFT = 0x02;
constexpr uint8_t BIOS_CTRL = 0x04;
constexpr uint8_t BIOS_ALT = 0x08;
constexpr uint8_t BIOS_SCROLL_LOCK = 0x10;
constexpr uint8_t BIOS_NUM_LOCK = 0x20;
constexpr uint8_t BIOS_CAPS_LOCK = 0x40;
constexpr uint8_t BIOS_INSERT = 0x80;
// BIOS keyboard flag byte 0040:0018: keys held down.
constexpr uint8_t BIOS2_LEFT_CTRL = 0x01;
constexpr uint8_t BIOS2_LEFT_ALT = 0x02;
constexpr uint8_t BIOS2_SCROLL_DOWN = 0x10;
constexpr uint8_t BIOS2_NUM_DOWN = 0x20;
constexpr uint8_t BIOS2_CAPS_DOWN = 0x40;

}  // namespace pc
