// The desktop's session bus, as SDL's helpers (input methods, the screen
// saver) look for it.
#pragma once

namespace pc {

// Where the session has no bus, tells D-Bus so before SDL starts: it would
// otherwise try to start one (dbus-launch, found through PATH, and a daemon
// left behind) for a window that needs neither. A bus named in
// DBUS_SESSION_BUS_ADDRESS or found at $XDG_RUNTIME_DIR/bus is kept.
void no_session_bus_to_start();

}  // namespace pc
