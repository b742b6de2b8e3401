// The mode Create_own_lessons: the keyboard set up, a lesson composed on it,
// named and saved.
#pragma once

#include <cstdint>

#include "shared/lesson_text.h"

// Ends the program when the keyboard's strip images cannot be obtained.
void run_create_mode(LessonText lesson_text, int16_t sound_setting);
