/*
 * Bumps display_events and wakes its waiters only on display hardware; settle_page counts a settle
 * first.
 */
#include "pc/display_notify.h"

namespace pc {

void notify_display(MachineBlock& m) {
  if (m.hardware.load() != HARDWARE_DISPLAY) return;
  m.display_events.fetch_add(1);
  wake_waiters(m.display_events);
}

void settle_page(MachineBlock& m) {
  m.settles.fetch_add(1);
  notify_display(m);
}

void rest_program(MachineBlock& m, bool resting) { m.resting.store(resting ? 1 : 0); }

}  // namespace pc
