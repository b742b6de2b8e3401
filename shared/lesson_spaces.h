// A lesson text on the command line: kordex hands lesson an own lesson whose
// spaces travel as the byte 0xFF, so that the text stays one argument.
#pragma once

#include <cstdint>

constexpr uint8_t ENCODED_SPACE = 0xFF;

// A new 64-byte buffer holding the lesson text with every space replaced by
// ENCODED_SPACE, or nullptr when no buffer could be had. The buffer is never
// released: the hand-over that uses it ends the process.
char* encode_spaces(const char* lesson_text);

// Turns every ENCODED_SPACE of text back into a space, in place.
void decode_spaces(char* text);
