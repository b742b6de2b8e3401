// Graphics start-up: the linked-in driver and fonts, then EGA 640x350.
#pragma once

// Registers the linked-in driver and fonts and enters EGA 640x350, or ends
// the program with its message and exit status 1.
void start_graphics();
