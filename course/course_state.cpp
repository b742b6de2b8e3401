#include "course/course_state.h"

namespace course {

CourseState work_out_course(const char* order, int open_before, const std::vector<LetterPress>& history,
                            int target_kpm) {
  (void)history;
  (void)target_kpm;
  CourseState state;
  state.open.assign(order, static_cast<size_t>(open_before));
  state.focus = order[0];
  state.next = order[open_before];
  return state;
}

}  // namespace course
