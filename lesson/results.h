// The end of a lesson: how it went, and the keys to practise lit on the
// keyboard.
#pragma once

#include "lesson/score.h"

// The attempt's figures below the keyboard, every missed key lit red and
// every slow one magenta on it, a line saying what the colours mean, and
// the note given (when not empty) below it; the prompt line is the
// caller's.
void show_results(const Attempt& attempt, const char* note);
