#include "progress/calendar.h"

#include <algorithm>
#include <ctime>
#include <map>

namespace progress {
namespace {

constexpr int64_t SECONDS_A_DAY = 86400;
constexpr int64_t MS_A_MINUTE = 60000;

// Days since 1 January 1970 of a date of the Gregorian calendar.
int64_t days_from_civil(int64_t year, int64_t month, int64_t day) {
  year -= month <= 2 ? 1 : 0;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t year_of_era = year - era * 400;
  const int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

struct Day {
  int64_t time_ms = 0;
  int attempts = 0;
};

void add_day(WeekPractice& week, const Day& day) {
  ++week.days;
  week.time_ms += day.time_ms;
  week.attempts += day.attempts;
}

}  // namespace

int daily_goal_minutes(const std::string& text) {
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos) {
    return DEFAULT_DAILY_GOAL_MINUTES;
  }
  const int minutes = std::stoi(text);
  return minutes >= 1 && minutes <= MOST_DAILY_GOAL_MINUTES ? minutes : DEFAULT_DAILY_GOAL_MINUTES;
}

int64_t local_day(int64_t when_utc_s) {
  const time_t t = static_cast<time_t>(when_utc_s);
  tm parts{};
  if (localtime_r(&t, &parts) == nullptr) {
    return when_utc_s >= 0 ? when_utc_s / SECONDS_A_DAY : (when_utc_s + 1) / SECONDS_A_DAY - 1;
  }
  return days_from_civil(int64_t{parts.tm_year} + 1900, int64_t{parts.tm_mon} + 1, parts.tm_mday);
}

int64_t week_start_day(int64_t day) {
  // 1 January 1970 was a Thursday, 3 days after a Monday.
  const int64_t after_monday = ((day + 3) % 7 + 7) % 7;
  return day - after_monday;
}

int64_t utc_s_before_day(int64_t first_day) { return (first_day - 1) * SECONDS_A_DAY; }

PracticeCalendar practice_calendar(const std::vector<Attempt>& attempts, int64_t now_utc_s, int goal_minutes) {
  PracticeCalendar out;
  out.goal_minutes = goal_minutes;
  const int64_t today = local_day(now_utc_s);
  std::map<int64_t, Day> days;
  for (const Attempt& a : attempts) {
    const int64_t day = local_day(a.when_utc_s);
    if (day > today) continue;
    Day& d = days[day];
    d.time_ms += std::max<int64_t>(a.time_ms, 0);
    ++d.attempts;
  }
  const int64_t this_monday = week_start_day(today);
  for (const auto& [day, d] : days) {
    if (day >= this_monday) {
      add_day(out.this_week, d);
    } else if (day >= this_monday - 7) {
      add_day(out.last_week, d);
    }
  }
  const auto met = [&](int64_t day) {
    const auto found = days.find(day);
    return found != days.end() && found->second.time_ms >= goal_minutes * MS_A_MINUTE;
  };
  const auto found_today = days.find(today);
  out.today_ms = found_today != days.end() ? found_today->second.time_ms : 0;
  int64_t day = met(today) ? today : today - 1;
  while (met(day)) {
    ++out.days_in_a_row;
    --day;
  }
  out.row_start_day = out.days_in_a_row > 0 ? day + 1 : today + 1;
  return out;
}

}  // namespace progress
