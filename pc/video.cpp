#include "pc/video.h"

#include "pc/display_notify.h"
#include "pc/display_start.h"
#include "pc/machine.h"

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
