// The video adapter as a program sees it: entering the EGA graphics mode
// (which starts the display window when the machine has no hardware side
// yet) and going back to text mode. The graphics layer's initgraph and
// restorecrtmode call these.
#pragma once

#include <string>

namespace pc {

// Attaches the machine; when it has no hardware side, starts the display
// and waits for its report. On success the machine is in graphics mode and
// the result is true; otherwise false with the display's one-line reason.
bool enter_graphics_mode(std::string& reason);

// Back to text mode: the display hides its window.
void enter_text_mode();

}  // namespace pc
