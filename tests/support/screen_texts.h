// Looks up the texts that a shot lists as drawn on the visible page.
#pragma once

#include <string>

#include "tests/support/json.h"

namespace test_support {

// The last text of the shot equal to text, or null when there is none.
const Json* find_text(const Json& shot, const std::string& text);

// True when the shot lists text at (x, y) in colour, intact on the screen.
bool shows_text(const Json& shot, const std::string& text, int x, int y, int colour);

}  // namespace test_support
