// The typing course's screens around the practice: the course's heading
// and its row of letters over the line, the figures after a line, and the
// word list that cannot be read.
#pragma once

#include <string>

#include "course/course_state.h"
#include "lesson/score.h"

// The practice screen of a line: "Course: 9 letters open. Focus: r", the
// open letters (in the at-target or the below-target colour) and the next one in
// grey, the line; then each notice on a line of its own under it.
void show_course_practice(const course::CourseState& state, const Attempt& attempt, const std::string& notices);

// After a line: the heading and the letters of the state it leaves, its
// figures (keys a minute, right at the first try, the focus letter's
// smoothed speed against the target), the notices (one a line) and what
// the keys do next.
void show_line_figures(const Attempt& attempt, const course::CourseState& state, char focus, int target_kpm,
                       const std::string& notices);

// "The course's word list cannot be read: <reason>" and the Enter prompt;
// returns once Enter is pressed.
void show_word_list_failure(const std::string& why);
