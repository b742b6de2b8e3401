// The picture and flags the first program of the test chain leaves for the
// second.
#pragma once

#include <cstdint>

#include "pc/services/keyboard.h"
#include "pc/services/program_machine.h"

constexpr uint8_t CHAIN_BACK_PAGE_COLOUR = 4;
constexpr uint8_t CHAIN_FLAGS = pc::BIOS_CAPS_LOCK | pc::BIOS_NUM_LOCK;

// Colour of pixel (x, y) on page 1: every colour number, varying along
// both axes.
inline uint8_t chain_colour(int x, int y) { return static_cast<uint8_t>((x * 7 + y * 3 + x * y) % 16); }
