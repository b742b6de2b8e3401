// The learner's practice by the calendar: days, minutes and attempts of
// this week and the last, the days in a row that met the daily goal, and
// today's minutes. Days are local days (the process's time zone, TZ), weeks
// start on Monday. A practice's minutes are its time from the first key to
// the last, added up per day.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "progress/attempt.h"

namespace progress {

// The store setting of the daily goal: whole minutes as a decimal text.
constexpr const char* DAILY_GOAL_SETTING = "daily_goal_minutes";
constexpr int DEFAULT_DAILY_GOAL_MINUTES = 10;
constexpr int MOST_DAILY_GOAL_MINUTES = 24 * 60;

// The goal that a setting's text names: 1 to MOST_DAILY_GOAL_MINUTES, else
// the default (no setting, or one no trainer writes).
int daily_goal_minutes(const std::string& text);

// The local day of a moment: days since 1 January 1970, in local time.
int64_t local_day(int64_t when_utc_s);

// The Monday of a day's week.
int64_t week_start_day(int64_t day);

struct WeekPractice {
  int days = 0;         // days with at least one attempt
  int64_t time_ms = 0;  // the attempts' times added up
  int attempts = 0;
  int minutes() const { return static_cast<int>(time_ms / 60000); }
};

struct PracticeCalendar {
  WeekPractice this_week;
  WeekPractice last_week;
  // Days in a row that met the goal, ending today, or yesterday while today
  // has not met it yet.
  int days_in_a_row = 0;
  // The first day of that row (today + 1 when there is none).
  int64_t row_start_day = 0;
  int64_t today_ms = 0;
  int goal_minutes = DEFAULT_DAILY_GOAL_MINUTES;
};

// The figures of attempts (in any order) on the day of now_utc_s. Attempts
// dated after today (a clock that was set back since) count nowhere;
// negative times count as none.
PracticeCalendar practice_calendar(const std::vector<Attempt>& attempts, int64_t now_utc_s, int goal_minutes);

// The earliest moment whose attempts the figures of a row starting at
// first_day need: the day before it in UTC, which is at or before its
// local midnight in every time zone.
int64_t utc_s_before_day(int64_t first_day);

}  // namespace progress
