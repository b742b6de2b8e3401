// The colours of the EGA monitor: what the hardware side shows for each of
// the 16 colour indices a video page holds.
#pragma once

#include <cstdint>

namespace pc {

constexpr int EGA_COLOURS = 16;

// The default EGA palette, colour indices 0 to 15, as 0xRRGGBB.
constexpr uint32_t EGA_PALETTE[EGA_COLOURS] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

}  // namespace pc
