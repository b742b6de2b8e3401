#include "lesson/daily_goal.h"

namespace {

constexpr int GOALS_MINUTES[] = {5, 10, 15, 20, 30, 45, 60};

}  // namespace

int next_daily_goal(int minutes) {
  for (const int goal : GOALS_MINUTES) {
    if (goal > minutes) return goal;
  }
  return GOALS_MINUTES[0];
}
