// Xlib for the display tests, apart from gtest (Xlib's macros clash with it).
#pragma once

#include <string>

namespace display_test {

// Sends the window what a window manager sends when its close button is
// pressed (WM_PROTOCOLS / WM_DELETE_WINDOW). False when the server is not there.
bool send_delete_window(const std::string& display_name, const std::string& window_id);

// The keycode of a key (a keysym name such as "Control_R") on that
// server, or 0.
int keycode_of(const std::string& display_name, const std::string& keysym_name);

}  // namespace display_test
