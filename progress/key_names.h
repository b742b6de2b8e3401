// A key code as a learner reads it in text: the character of a key that
// prints one, else the key's name ("Space", "Enter", "F5", "Left Shift").
#pragma once

#include <cstdint>
#include <string>

std::string key_name(uint8_t code);
