// The main menu of nimotak.
#pragma once

#include <cstdint>

// Draws the menu and acts on the chosen entries; returns when entry 9 has
// been chosen, or never when another program has taken over.
void main_menu(int16_t sound_setting);
