// The sound setting as it travels on command lines: its decimal text.
#pragma once

#include <cstdint>

// Leading white space skipped, one optional sign, then decimal digits up to
// the first non-digit; no digits give 0. Only the low 16 bits of the value
// are kept, so no text, however long, overflows.
int16_t decimal_value(const char* text);
