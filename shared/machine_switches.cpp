// The console bell, the speaker's click and the Caps Lock bit of the BIOS keyboard flags.
#include "shared/machine_switches.h"

#include "pc/services/keyboard.h"
#include "pc/services/speaker.h"

void console_beep() { pc::console_bell(); }

void sound_tone(uint32_t freq_hz, uint32_t length_ms) {
  pc::speaker_tone(freq_hz);
  pc::delay_ms(length_ms);
  pc::speaker_off();
}

void speaker_click() { sound_tone(50000, 1); }

void key_beep() { sound_tone(550, KEY_BEEP_MS); }

void caps_lock_on() { pc::set_bios_flag_bits(pc::BIOS_CAPS_LOCK); }

void caps_lock_off() { pc::clear_bios_flag_bits(pc::BIOS_CAPS_LOCK); }
