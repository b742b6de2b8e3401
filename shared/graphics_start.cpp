// Graphics start-up: the driver and fonts are registered from the program's
// own data, so no file is read; every failure ends the program in text mode.
#include "shared/graphics_start.h"

#include <cstdio>
#include <cstdlib>

#include "pc/graphics/bgi.h"
#include "shared/kit_program.h"
#include "shared/machine_switches.h"
#include "shared/startup_images.h"

namespace {

[[noreturn]] void fail_registration(const char* image_name, int step) {
  std::printf("\n\nERROR setting up %s in %s, line %d\n\n", image_name, kit_program.source_name,
              kit_program.first_error_line + 7 * step);
  std::exit(1);
}

}  // namespace

void start_graphics() {
  const StartupImage* images = startup_images();
  if (registerbgidriver(images[0].image) < 0) fail_registration(images[0].name, 0);
  for (int i = 1; i < STARTUP_IMAGE_COUNT; ++i) {
    if (registerbgifont(images[i].image) < 0) fail_registration(images[i].name, i);
  }
  int driver = EGA;
  int mode = EGAHI;
  initgraph(&driver, &mode, "");
  const int result = graphresult();
  if (result != grOk) {
    restorecrtmode();
    std::printf("Graphics error: %s\n", grapherrormsg(result));
    if (kit_program.switches_caps_lock) caps_lock_off();
    std::exit(1);
  }
  setgraphmode(EGAHI);
  if (kit_program.switches_caps_lock) setbkcolor(BLACK);
}
