// The composing screen: the learner types a new lesson of 33 keys on the
// keyboard, each key lit on the picture, echoed and sounded.
#pragma once

#include <cstdint>

#include "filer/lesson_file.h"
#include "shared/lesson_text.h"

// Empties lesson_text and fills it with the codes of the next 33 key
// presses, a key held down counting once; returns after the Enter prompt.
// A sound setting other than 0 beeps each key.
void compose_lesson(int16_t x0, int16_t y0, LessonText lesson_text, int16_t sound_setting);
