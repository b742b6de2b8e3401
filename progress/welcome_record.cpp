#include "progress/welcome_record.h"

#include <algorithm>
#include <string>

#include "progress/report.h"

namespace progress {

bool read_welcome_record(Store& store, int64_t now_utc_s, WelcomeRecord& out) {
  const std::vector<Attempt> last = store.latest_attempts(1);
  if (last.empty()) return false;
  out.last = last.back();
  std::string goal_text;
  const int goal =
      store.read_setting(DAILY_GOAL_SETTING, goal_text) ? daily_goal_minutes(goal_text) : DEFAULT_DAILY_GOAL_MINUTES;
  // Last week and this one, read whole; then the days in a row further
  // back, a day at a time while each met the goal.
  const int64_t today = local_day(now_utc_s);
  const int64_t first_day = week_start_day(today) - 7;
  std::vector<Attempt> weeks = store.attempt_times_since(utc_s_before_day(first_day));
  weeks.erase(std::remove_if(weeks.begin(), weeks.end(),
                             [first_day](const Attempt& a) { return local_day(a.when_utc_s) < first_day; }),
              weeks.end());
  out.calendar = practice_calendar(weeks, now_utc_s, goal);
  // Four weeks at a time, latest first.
  constexpr int64_t DAYS_READ = 28;
  bool row_goes_on = out.calendar.row_start_day == first_day;
  for (int64_t end_day = first_day; row_goes_on; end_day -= DAYS_READ) {
    std::vector<int64_t> bounds_utc_s;
    for (int64_t day = end_day - DAYS_READ; day <= end_day; ++day) bounds_utc_s.push_back(local_midnight_utc_s(day));
    const std::vector<int64_t> times_ms = store.times_ms_between(bounds_utc_s);
    row_goes_on = times_ms.size() == static_cast<size_t>(DAYS_READ);
    for (size_t i = times_ms.size(); row_goes_on && i-- > 0;) {
      row_goes_on = meets_goal(times_ms[i], goal);
      if (!row_goes_on) break;
      ++out.calendar.days_in_a_row;
      --out.calendar.row_start_day;
    }
  }
  out.weakest = weakest_keys(store.key_records(WEAK_KEY_ATTEMPTS), WELCOME_WEAK_KEYS);
  return store.read_failure().empty();
}

}  // namespace progress
