// Which of SDL's video drivers the window tries, and why none worked.
#pragma once

#include <string>

namespace pc {

// SDL's video drivers for a desktop: X11 when DISPLAY names a display,
// Wayland when WAYLAND_DISPLAY does. SDL would otherwise fall back to its
// invisible "offscreen" driver when there is no display. An SDL_VIDEODRIVER
// set by the user is taken as it is. Empty with the reason when there is
// nothing to try.
std::string video_drivers(std::string& reason);

// Why SDL could not start its video, in the user's terms.
std::string video_failure();

}  // namespace pc
