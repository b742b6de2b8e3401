// Screenshots of the machine's visual page.
#pragma once

#include <string>

#include "pc/hardware/machine.h"

namespace pc {
namespace harness {

// Writes the visual page to path as an 8-bit indexed 640x350 PNG whose
// palette holds the 16 default EGA colours (index = colour number). On
// failure returns false and a reason in error.
bool write_shot_png(const MachineBlock& m, const std::string& path, std::string& error);

}  // namespace harness
}  // namespace pc
