#include "pc/services/video.h"

#include "pc/services/display_notify.h"
#include "pc/services/display_start.h"
#include "pc/services/program_machine.h"

namespace pc {

bool enter_graphics_mode(std::string& reason) {
  MachineBlock& m = machine();
  if (m.hardware.load() == HARDWARE_NONE && !start_display(reason)) return false;
  m.video_mode.store(VIDEO_GRAPHICS);
  notify_display(m);
  return true;
}

void enter_text_mode() {
  MachineBlock& m = machine();
  m.video_mode.store(VIDEO_TEXT);
  notify_display(m);
}

}  // namespace pc
