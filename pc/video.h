// The video adapter as a program sees it: entering the EGA graphics mode
// (which starts the display window when the machine has no hardware side
// yet) and going back to text mode. The graphics layer's initgraph and
// restorecrtmode call these.
#pragma once

#include <cstdint>
#include <string>

namespace pc {

// The default EGA palette, colour indices 0 to 15, as 0xRRGGBB.
constexpr uint32_t EGA_PALETTE[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// Attaches the machine; when it has no hardware side, starts the display
// and waits for its report. On success the machine is in graphics mode and
// the result is true; otherwise false with the display's one-line reason.
bool enter_graphics_mode(std::string& reason);

// Back to text mode: the display hides its window.
void enter_text_mode();

}  // namespace pc
