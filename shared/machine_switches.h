// The console bell, the speaker's sounds and the Caps Lock switch of kordex.
#pragma once

#include <cstdint>

// The length of the key beep, also how long a typed key stays lit.
constexpr uint32_t KEY_BEEP_MS = 50;

void console_beep();
// The speaker at freq_hz for length_ms, then silent.
void sound_tone(uint32_t freq_hz, uint32_t length_ms);
// A 1 ms tone at 50000 Hz: the speaker's click as a program starts its work.
void speaker_click();
// 550 Hz for 50 ms: the sound of a key typed on the keyboard picture.
void key_beep();
void caps_lock_on();
void caps_lock_off();
