// The console bell, the speaker's click and the Caps Lock bit of the BIOS keyboard flags.
#include "shared/machine_switches.h"

#include "pc/keyboard.h"
#include "pc/speaker.h"

void console_beep() { pc::console_bell(); }

void speaker_click() {
  pc::speaker_tone(50000);
  pc::delay_ms(1);
  pc::speaker_off();
}

void caps_lock_on() { pc::set_bios_flag_bits(pc::BIOS_CAPS_LOCK); }

void caps_lock_off() { pc::clear_bios_flag_bits(pc::BIOS_CAPS_LOCK); }
