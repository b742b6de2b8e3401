// The name of a lesson file: the rule, the text field it is typed into and
// the name entry of both naming dialogs.
#pragma once

#include <cstdint>

constexpr int NAME_BYTES = 64;

// 1 when the name is an ASCII letter followed only by ASCII letters and
// digits, in either letter case; else 0 (the empty name too).
int16_t is_valid_lesson_name(const char* name);

// Reads characters (DOS input, no echo) into buffer at (x, y), each echoed
// 10 pixels right of the last, until Enter (once it is released) or until
// max characters are stored; Backspace takes back the last one and paints
// its cell in the background colour; a key without a character (its zero
// byte and scan code) is passed over. Esc leaves the field at once (once it
// is released) with nothing stored: false then. buffer needs max + 1 bytes;
// it always ends with a zero byte.
bool read_text_field(int16_t x, int16_t y, char* buffer, int16_t max, int16_t background);

// Asks for a name until it follows the rule, appends ".LES", shows it and
// waits for Enter. False, with the name empty, when the learner leaves the
// field with Esc.
bool enter_lesson_name(char name[NAME_BYTES]);
