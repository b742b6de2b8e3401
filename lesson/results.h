// The end of a lesson: how it went, and the keys to practise lit red.
#pragma once

#include "lesson/practice.h"

// Keys typed, right, accuracy, time and speed below the keyboard, every
// missed key lit red on it; returns after the Enter prompt.
void show_results(const PracticeResult& result);

// The figures as the results screen writes them.
int accuracy_percent(const PracticeResult& result);
// Keys a minute over the time from the first key to the last; 0 when there
// was no time between them.
int keys_per_minute(const PracticeResult& result);
