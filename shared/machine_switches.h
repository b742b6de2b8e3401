// The console bell, the speaker's click and the Caps Lock switch of kordex.
#pragma once

void console_beep();
// A 1 ms tone at 50000 Hz: the speaker's click as a program starts its work.
void speaker_click();
void caps_lock_on();
void caps_lock_off();
