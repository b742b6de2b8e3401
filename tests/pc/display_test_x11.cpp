#include "tests/pc/display_test_x11.h"

#include <X11/Xlib.h>

namespace display_test {

bool send_delete_window(const std::string& display_name, const std::string& window_id) {
  ::Display* x = XOpenDisplay(display_name.c_str());
  if (x == nullptr) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = static_cast<Window>(std::stoul(window_id));
  event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  const Status sent = XSendEvent(x, event.xclient.window, False, NoEventMask, &event);
  XSync(x, False);
  XCloseDisplay(x);
  return sent != 0;
}

int keycode_of(const std::string& display_name, const std::string& keysym_name) {
  ::Display* x = XOpenDisplay(display_name.c_str());
  if (x == nullptr) return 0;
  const KeySym sym = XStringToKeysym(keysym_name.c_str());
  const int code = sym == NoSymbol ? 0 : XKeysymToKeycode(x, sym);
  XCloseDisplay(x);
  return code;
}

}  // namespace display_test
