// The console bell and the Caps Lock bit of the BIOS keyboard flags.
#include "pc/keyboard.h"
#include "pc/machine.h"
#include "pc/speaker.h"
#include "shared/screen.h"

void console_beep() { pc::console_bell(); }

void caps_lock_on() { pc::set_bios_flag_bits(pc::BIOS_CAPS_LOCK); }

void caps_lock_off() { pc::clear_bios_flag_bits(pc::BIOS_CAPS_LOCK); }
