#include "pc/display/session_bus.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace pc {

void no_session_bus_to_start() {
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr) return;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat bus {};
  if (runtime != nullptr && stat((std::string(runtime) + "/bus").c_str(), &bus) == 0) return;
  // D-Bus's own address for "there is no bus here".
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
}

}  // namespace pc
