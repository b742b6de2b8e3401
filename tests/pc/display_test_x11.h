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

// The name of the keysym a key (by its keycode) gives unshifted on that
// server ("numbersign"), or "".
std::string keysym_name_of(const std::string& display_name, int keycode);

// The window's minimum size as its size hints give it ("640x480"), or ""
// when it has none.
std::string minimum_size(const std::string& display_name, const std::string& window_id);

// Stands in for a window manager while it lives: takes the root window's
// redirect (there is no other window manager on the test's server) and sees
// what windows ask of it.
class WindowManagerStandIn {
 public:
  explicit WindowManagerStandIn(const std::string& display_name);
  ~WindowManagerStandIn();
  WindowManagerStandIn(const WindowManagerStandIn&) = delete;
  WindowManagerStandIn& operator=(const WindowManagerStandIn&) = delete;
  bool ready() const { return ready_; }
  // The next full-screen request of a window within timeout_ms: "add",
  // "remove", "toggle", or "" when none came.
  std::string next_full_screen_request(int timeout_ms);

 private:
  void* x_ = nullptr;
  bool ready_ = false;
};

}  // namespace display_test
