// The texts a screenshot shows: from the machine's text-draw log, every text
// drawn on the visual page since that page was last wholly covered, each
// marked intact when every pixel it set still has its colour.
#pragma once

#include <string>

#include "pc/hardware/machine.h"

namespace pc {
namespace harness {

// The JSON of a shot: {"visual_page": n, "texts": [...]}.
std::string shot_texts_json(const MachineBlock& m);

// Writes shot_texts_json to path; false with a reason on failure.
bool write_shot_texts(const MachineBlock& m, const std::string& path, std::string& error);

}  // namespace harness
}  // namespace pc
