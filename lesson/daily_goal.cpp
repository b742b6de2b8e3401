#include "lesson/daily_goal.h"

#include "lesson/course_record.h"

namespace {

constexpr int GOALS_MINUTES[] = {5, 10, 15, 20, 30, 45, 60};
constexpr int MINUTES_A_DAY = 1440;

}  // namespace

int read_daily_goal(progress::Store& store) {
  const int minutes = setting_number(store, progress::SETTING_DAILY_GOAL, DEFAULT_DAILY_GOAL_MINUTES);
  return minutes >= 1 && minutes <= MINUTES_A_DAY ? minutes : DEFAULT_DAILY_GOAL_MINUTES;
}

int next_daily_goal(int minutes) {
  for (const int goal : GOALS_MINUTES) {
    if (goal > minutes) return goal;
  }
  return GOALS_MINUTES[0];
}
