// The five instruction pages of menu entry 7.
#pragma once

#include <cstdint>

// Shows the pages one after the other, each until Enter is pressed and
// released; page 4 says whether key sounds are on.
void show_instructions(int16_t sound_setting);
