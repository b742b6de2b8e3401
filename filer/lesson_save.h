// Naming and saving a newly composed lesson.
#pragma once

#include "filer/lesson_name.h"

// The list of lesson files, the naming instructions, the lesson text and
// the name entry; false when the learner left the name field with Esc.
bool name_new_lesson(char name[NAME_BYTES], const char* lesson_text);

// Names the lesson and writes it as a lesson file, replacing a file of that
// name. When it cannot be written, asks: "N" for another name, "Y" to give
// up, and then nothing is written; when the folder takes no new file, says
// so and why, and Enter gives up. Esc in the name field gives up too. The
// caller does not learn which.
void save_lesson(char name[NAME_BYTES], const char* lesson_text);
