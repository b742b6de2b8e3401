#include "pc/keyboard.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

#include "pc/machine.h"

namespace pc {
namespace {

// Second byte of a key without a character, owed to the next 07h call.
int pending_scan_code = -1;

void futex_wait(std::atomic<uint32_t>& word, uint32_t expected) {
  static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t), "futex word");
  syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), FUTEX_WAIT, expected, nullptr, nullptr, 0);
}

bool type_ahead_empty(const MachineBlock& m) {
  return m.type_ahead_head.load() == m.type_ahead_tail.load();
}

}  // namespace

uint8_t read_keyboard_port() {
  MachineBlock& m = machine();
  const uint8_t b = m.port.load();
  m.port_reads.fetch_add(1);
  return b;
}

uint32_t keyboard_events() { return machine().key_events.load(); }

void wait_keyboard_event(uint32_t seen) {
  MachineBlock& m = machine();
  if (m.key_events.load() != seen) return;
  m.waiting_on.store(seen);
  m.waiting.store(1);
  m.input_waits.fetch_add(1);
  while (m.key_events.load() == seen) futex_wait(m.key_events, seen);
  m.waiting.store(0);
}

bool dos_char_waiting() {
  return pending_scan_code >= 0 || !type_ahead_empty(machine());
}

uint8_t dos_read_char() {
  if (pending_scan_code >= 0) {
    const uint8_t scan = static_cast<uint8_t>(pending_scan_code);
    pending_scan_code = -1;
    return scan;
  }
  MachineBlock& m = machine();
  for (;;) {
    const uint32_t seen = m.key_events.load();
    if (!type_ahead_empty(m)) break;
    wait_keyboard_event(seen);
  }
  const uint32_t head = m.type_ahead_head.load();
  const uint16_t word = m.type_ahead[head % TYPE_AHEAD_SIZE].load();
  m.type_ahead_head.store(head + 1);
  m.chars_taken.fetch_add(1);
  const uint8_t ch = static_cast<uint8_t>(word & 0xff);
  if (ch == 0) pending_scan_code = word >> 8;
  return ch;
}

uint8_t read_bios_flags() { return machine().bios_flags.load(); }
uint8_t read_bios_flags2() { return machine().bios_flags2.load(); }
void set_bios_flag_bits(uint8_t mask) { machine().bios_flags.fetch_or(mask); }
void clear_bios_flag_bits(uint8_t mask) { machine().bios_flags.fetch_and(static_cast<uint8_t>(~mask)); }

}  // namespace pc
