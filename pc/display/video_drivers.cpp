/*
 * Builds SDL's video driver list from the environment and takes a non-empty SDL_VIDEODRIVER as it
 * is given. It also explains a failed start in terms of the same variables.
 */
#include "pc/display/video_drivers.h"

#include <SDL.h>

#include <cstdlib>

namespace pc {
namespace {

// An environment variable that is set and not empty, or nullptr.
const char* variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

}  // namespace

std::string video_drivers(std::string& reason) {
  // An empty SDL_VIDEODRIVER counts as unset.
  if (const char* chosen = variable("SDL_VIDEODRIVER")) return chosen;
  std::string drivers;
  if (variable("DISPLAY") != nullptr) drivers = "x11";
  // With both variables set the list is "x11,wayland", so X11 is tried first.
  if (variable("WAYLAND_DISPLAY") != nullptr) drivers += drivers.empty() ? "wayland" : ",wayland";
  if (drivers.empty()) reason = "no display: DISPLAY is not set";
  return drivers;
}

std::string video_failure() {
  if (const char* chosen = variable("SDL_VIDEODRIVER")) {
    return std::string("no display: ") + SDL_GetError() + " (SDL_VIDEODRIVER=" + chosen + ")";
  }
  if (const char* x11 = variable("DISPLAY")) return std::string("no display: cannot open the X display ") + x11;
  return std::string("no display: cannot open the Wayland display ") + variable("WAYLAND_DISPLAY");
}

}  // namespace pc
