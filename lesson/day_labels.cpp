#include "lesson/day_labels.h"

#include <ctime>

namespace {

const char* const MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The local day of a time: a number that grows with the day, and its text.
int64_t local_day(int64_t when_utc_s, std::string* text) {
  const time_t when = static_cast<time_t>(when_utc_s);
  struct tm local = {};
  if (localtime_r(&when, &local) == nullptr) return -1;
  if (text != nullptr) *text = std::to_string(local.tm_mday) + " " + MONTHS[local.tm_mon % 12];
  return int64_t{local.tm_year} * 400 + local.tm_yday;
}

}  // namespace

std::vector<DayLabel> day_labels(const std::vector<int64_t>& when_utc_s, int64_t today_utc_s) {
  const int64_t today = local_day(today_utc_s, nullptr);
  std::vector<DayLabel> labels;
  int64_t latest = -1;
  for (size_t i = 0; i < when_utc_s.size(); ++i) {
    std::string text;
    const int64_t day = local_day(when_utc_s[i], &text);
    if (day < 0 || day > today || day <= latest) continue;
    latest = day;
    labels.push_back({static_cast<int>(i), text});
  }
  return labels;
}
