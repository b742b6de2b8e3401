// The course page: every open letter's smoothed speed as a bar against the
// target line, with its accuracy; what the next letter needs; the target,
// which T raises and Shift+T lowers.
#pragma once

#include <string>

#include "course/course_state.h"
#include "lesson/course_record.h"

enum class PageExit { practise, menu };

// Shows the page until Space or Enter (back to practice) or Esc (the
// menu). A target changed with T is kept in the record, and state worked
// out again for it (a letter that opens then is named in notices).
PageExit show_course_page(CourseRecord& record, const char* order, course::CourseState& state, std::string& notices);
