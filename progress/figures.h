// The figures of an attempt worked out from its counts: the same for the
// results on the screen, the progress page and the report on the command
// line.
#pragma once

#include <cstdint>

// Right at the first try over keys tried, in whole percent, rounded; 0 when
// no key was tried. Never 100 while a key was not right at the first try
// (199 of 200 is 99).
int accuracy_percent(int right_first, int keys_tried);

// The keys after the first over the time from the first key to the last
// (the first key starts the clock), rounded; 0 without time between them.
int keys_per_minute(int keys_done, uint64_t time_ms);

// The same in words of five keys.
int words_per_minute(int keys_done, uint64_t time_ms);
