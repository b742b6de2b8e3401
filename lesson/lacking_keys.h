// A lesson made on another keyboard may hold keys that the learner's
// keyboard lacks ("#" on the US keyboard), and a lesson file written by
// another program codes that no key gives (lower-case letters): they are
// left out of the practice, and the learner is told so first.
#pragma once

#include "shared/lesson_text.h"

// Copies the lesson's keys into practised, without those the machine's
// keyboard lacks; when it left any out, shows a screen that names them and
// waits for Enter. The lesson itself stays as it is.
void leave_out_lacking_keys(const LessonText lesson_text, LessonText practised);
