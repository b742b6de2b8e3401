#include "progress/welcome_record.h"

#include <algorithm>
#include <string>

#include "progress/report.h"

namespace progress {

std::vector<KeyRecord> weakest_keys(const std::vector<KeyRecord>& keys, size_t count) {
  std::vector<KeyRecord> weakest;
  for (const KeyRecord& k : keys) {
    if (k.done > 0) weakest.push_back(k);
  }
  std::stable_sort(weakest.begin(), weakest.end(), [](const KeyRecord& x, const KeyRecord& y) {
    const int64_t left = static_cast<int64_t>(x.right_first) * y.done;
    const int64_t right = static_cast<int64_t>(y.right_first) * x.done;
    if (left != right) return left < right;
    return x.time_ms * y.done > y.time_ms * x.done;
  });
  if (weakest.size() > count) weakest.resize(count);
  return weakest;
}

bool read_welcome_record(Store& store, int64_t now_utc_s, WelcomeRecord& out) {
  const std::vector<Attempt> last = store.latest_attempts(1);
  if (last.empty()) return false;
  out.last = last.back();
  std::string goal_text;
  const int goal =
      store.read_setting(DAILY_GOAL_SETTING, goal_text) ? daily_goal_minutes(goal_text) : DEFAULT_DAILY_GOAL_MINUTES;
  // Last week and this one; further back while the days in a row reach the
  // first day read.
  const int64_t today = local_day(now_utc_s);
  int64_t first_day = week_start_day(today) - 7;
  out.calendar = practice_calendar(store.attempts_since(utc_s_before_day(first_day)), now_utc_s, goal);
  while (out.calendar.row_start_day <= first_day) {
    first_day = out.calendar.row_start_day - (today - out.calendar.row_start_day + 1);
    out.calendar = practice_calendar(store.attempts_since(utc_s_before_day(first_day)), now_utc_s, goal);
  }
  out.weakest = weakest_keys(store.key_records(WEAK_KEY_ATTEMPTS), WELCOME_WEAK_KEYS);
  return store.read_failure().empty();
}

}  // namespace progress
