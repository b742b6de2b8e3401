// The title screen of a fresh start: the product's name on key caps.
#pragma once

// Draws the title letter by letter, a beep for each, then waits for Enter.
void show_title();
