// The typing course in the lesson runner: lines of words made from the
// letters open, practised one after the other on the lessons' screen, each
// kept in the learner's record, a letter opened whenever every open letter
// is fast and accurate enough.
#pragma once

#include <cstdint>

#include "lesson/course_words.h"

// Runs the course on the words being read until the learner goes back to
// the menu; a sound setting other than 0 sounds each judged press.
void run_course(int16_t sound_setting, CourseWords& words);
