/*
 * Uses the largest whole scale that fits both ways: a 1920×1040 area gives min(3, 2) = 2, so the
 * window is 1280×960.
 */
#include "pc/display/window_size.h"

namespace pc {

WindowSize window_size_for(int usable_w, int usable_h) {
  int times = 1;
  if (usable_w > 0 && usable_h > 0) {
    const int across = usable_w / MIN_WINDOW_W;
    const int down = usable_h / MIN_WINDOW_H;
    times = across < down ? across : down;
    if (times < 1) times = 1;
  }
  return WindowSize{MIN_WINDOW_W * times, MIN_WINDOW_H * times};
}

}  // namespace pc
