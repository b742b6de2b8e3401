// The PC speaker, the console bell and the millisecond delay.
#pragma once

#include <cstdint>

namespace pc {

// The speaker sounds a square wave at freq_hz until speaker_off().
void speaker_tone(uint32_t freq_hz);
void speaker_off();

// Sleeps for ms milliseconds; while a tone sounds, the time is added to
// that tone's length in the machine's tone log.
void delay_ms(uint32_t ms);

// The timer: milliseconds since some fixed moment, for measuring how long
// something took.
uint32_t timer_ms();

// BEL on standard output; the display sounds it as a short tone.
void console_bell();

}  // namespace pc
