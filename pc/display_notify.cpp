#include "pc/display_notify.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <climits>

namespace pc {

void notify_display(MachineBlock& m) {
  if (m.hardware.load() != HARDWARE_DISPLAY) return;
  m.display_events.fetch_add(1);
  static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t), "futex word");
  syscall(SYS_futex, reinterpret_cast<uint32_t*>(&m.display_events), FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
}

void settle_page(MachineBlock& m) {
  m.settles.fetch_add(1);
  notify_display(m);
}

void rest_program(MachineBlock& m, bool resting) { m.resting.store(resting ? 1 : 0); }

}  // namespace pc
