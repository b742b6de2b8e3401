// The end of a lesson: how it went, and the keys to practise lit on the
// keyboard.
#pragma once

#include "lesson/score.h"

// The attempt's figures below the keyboard, every missed key lit in the
// missed colour with the missed mark and every slow one in the slow colour
// on it, a line saying what the colours and the mark mean, and
// the note given (when not empty) below it; the prompt line is the
// caller's.
void show_results(const Attempt& attempt, const char* note);
