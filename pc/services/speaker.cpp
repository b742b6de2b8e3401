#include "pc/services/speaker.h"

#include <cstdio>

#include "pc/hardware/os.h"
#include "pc/services/display_notify.h"
#include "pc/services/program_machine.h"

namespace pc {

void speaker_tone(uint32_t freq_hz) {
  MachineBlock& m = machine();
  m.speaker_hz.store(freq_hz);
  const uint32_t n = m.tone_count.load();
  if (n < static_cast<uint32_t>(TONE_LOG_SIZE)) m.tones[n] = ToneEntry{freq_hz, 0};
  m.tone_count.store(n + 1);
  notify_display(m);
}

void speaker_off() {
  MachineBlock& m = machine();
  m.speaker_hz.store(0);
  notify_display(m);
}

void delay_ms(uint32_t ms) {
  MachineBlock& m = machine();
  const uint32_t n = m.tone_count.load();
  if (m.speaker_hz.load() != 0 && n > 0 && n <= static_cast<uint32_t>(TONE_LOG_SIZE)) {
    m.tones[n - 1].length_ms += ms;
  }
  rest_program(m, true);
  settle_page(m);
  sleep_us(static_cast<int64_t>(ms) * 1000);
  rest_program(m, false);
}

uint32_t timer_ms() { return static_cast<uint32_t>(monotonic_us() / 1000); }

void console_bell() {
  std::fputc(7, stdout);
  std::fflush(stdout);
  MachineBlock& m = machine();
  m.bells.fetch_add(1);
  notify_display(m);
}

}  // namespace pc
