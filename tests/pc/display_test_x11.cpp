/*
 * Wraps single Xlib requests for the display tests. Each free function opens its own connection to
 * the named server, does one query or send, closes it, and returns false, 0 or "" when the server
 * cannot be opened. WindowManagerStandIn instead keeps one connection for its lifetime. Its
 * constructor claims the root window's substructure redirect, and next_full_screen_request then
 * grants configure and map requests while it watches for full-screen state messages.
 */
#include "tests/pc/display_test_x11.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

namespace display_test {

bool send_delete_window(const std::string& display_name, const std::string& window_id) {
  ::Display* x = XOpenDisplay(display_name.c_str());
  if (x == nullptr) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  // The window id is parsed in base 10, as xdotool prints it. std::stoul throws on text that is
  // not a number.
  event.xclient.window = static_cast<Window>(std::stoul(window_id));
  event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask, X delivers the event to the client that created the window.
  const Status sent = XSendEvent(x, event.xclient.window, False, NoEventMask, &event);
  // XSync makes sure the request has reached the server before the connection closes.
  XSync(x, False);
  XCloseDisplay(x);
  return sent != 0;
}

int keycode_of(const std::string& display_name, const std::string& keysym_name) {
  ::Display* x = XOpenDisplay(display_name.c_str());
  if (x == nullptr) return 0;
  const KeySym sym = XStringToKeysym(keysym_name.c_str());
  // XKeysymToKeycode gives 0 when no key produces the keysym, so 0 covers both an unknown name and
  // an unmapped keysym.
  const int code = sym == NoSymbol ? 0 : XKeysymToKeycode(x, sym);
  XCloseDisplay(x);
  return code;
}

std::string keysym_name_of(const std::string& display_name, int keycode) {
  ::Display* x = XOpenDisplay(display_name.c_str());
  if (x == nullptr) return "";
  int per_keycode = 0;
  KeySym* syms = XGetKeyboardMapping(x, static_cast<KeyCode>(keycode), 1, &per_keycode);
  // syms[0] is the first keysym of the key, the one it gives unshifted.
  const char* name = syms != nullptr && per_keycode > 0 ? XKeysymToString(syms[0]) : nullptr;
  std::string result = name != nullptr ? name : "";
  if (syms != nullptr) XFree(syms);
  XCloseDisplay(x);
  return result;
}

std::string minimum_size(const std::string& display_name, const std::string& window_id) {
  ::Display* x = XOpenDisplay(display_name.c_str());
  if (x == nullptr) return "";
  XSizeHints hints{};
  long supplied = 0;
  std::string size;
  // Hints can be present without a minimum size, so PMinSize must be checked.
  if (XGetWMNormalHints(x, static_cast<Window>(std::stoul(window_id)), &hints, &supplied) != 0 &&
      (hints.flags & PMinSize) != 0) {
    size = std::to_string(hints.min_width) + "x" + std::to_string(hints.min_height);
  }
  XCloseDisplay(x);
  return size;
}

namespace {
// An Xlib error handler is a plain function, so the refusal reaches the constructor through this
// flag.
bool redirect_refused = false;
int note_refusal(::Display* /*unused*/, XErrorEvent* /*unused*/) {
  redirect_refused = true;
  return 0;
}
}  // namespace

WindowManagerStandIn::WindowManagerStandIn(const std::string& display_name) {
  ::Display* x = XOpenDisplay(display_name.c_str());
  if (x == nullptr) return;
  x_ = x;
  redirect_refused = false;
  // Only one client may hold SubstructureRedirectMask on the root, and a second one gets an error.
  // That error arrives asynchronously, so XSync must run before the previous handler is restored.
  XErrorHandler previous = XSetErrorHandler(&note_refusal);
  XSelectInput(x, DefaultRootWindow(x), SubstructureRedirectMask | SubstructureNotifyMask);
  XSync(x, False);
  XSetErrorHandler(previous);
  ready_ = !redirect_refused;
}

WindowManagerStandIn::~WindowManagerStandIn() {
  if (x_ != nullptr) XCloseDisplay(static_cast<::Display*>(x_));
}

std::string WindowManagerStandIn::next_full_screen_request(int timeout_ms) {
  ::Display* x = static_cast<::Display*>(x_);
  if (x == nullptr) return "";
  const Atom state = XInternAtom(x, "_NET_WM_STATE", False);
  const Atom full_screen = XInternAtom(x, "_NET_WM_STATE_FULLSCREEN", False);
  for (int waited = 0; waited < timeout_ms;) {
    while (XPending(x) > 0) {
      XEvent event{};
      XNextEvent(x, &event);
      // As the redirect owner, this client receives windows' configure and map requests. It grants
      // them unchanged so that windows still appear.
      if (event.type == ConfigureRequest) {  // let every window have its way
        XWindowChanges changes{};
        changes.x = event.xconfigurerequest.x;
        changes.y = event.xconfigurerequest.y;
        changes.width = event.xconfigurerequest.width;
        changes.height = event.xconfigurerequest.height;
        // value_mask limits the change to the fields the window asked for.
        XConfigureWindow(x, event.xconfigurerequest.window, static_cast<unsigned>(event.xconfigurerequest.value_mask),
                         &changes);
      } else if (event.type == MapRequest) {
        XMapWindow(x, event.xmaprequest.window);
      } else if (event.type == ClientMessage && event.xclient.message_type == state &&
                 (static_cast<Atom>(event.xclient.data.l[1]) == full_screen ||
                  static_cast<Atom>(event.xclient.data.l[2]) == full_screen)) {
        const long action = event.xclient.data.l[0];
        return action == 1 ? "add" : action == 0 ? "remove" : "toggle";
      }
    }
    // Each round waits up to 50 ms for input but always counts 50 ms, so a timeout of 600 allows
    // at most 12 rounds.
    pollfd p{ConnectionNumber(x), POLLIN, 0};
    poll(&p, 1, 50);
    waited += 50;
  }
  return "";
}

}  // namespace display_test
