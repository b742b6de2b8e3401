// The three introduction pages of a fresh start.
#pragma once

// Shows the pages one after the other, each until Enter is pressed and
// released.
void show_introduction();
