#include "lesson/day_labels.h"

#include <ctime>

#include "progress/calendar.h"

namespace {

const char* const MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A time's local day as the page writes it, "12 Dec".
std::string day_text(int64_t when_utc_s) {
  const time_t when = static_cast<time_t>(when_utc_s);
  struct tm local = {};
  if (localtime_r(&when, &local) == nullptr) return "";
  return std::to_string(local.tm_mday) + " " + MONTHS[local.tm_mon % 12];
}

}  // namespace

std::vector<DayLabel> day_labels(const std::vector<int64_t>& when_utc_s, int64_t today_utc_s) {
  const int64_t today = progress::local_day(today_utc_s);
  std::vector<DayLabel> labels;
  int64_t latest = 0;  // the day of the last label
  for (size_t i = 0; i < when_utc_s.size(); ++i) {
    const int64_t day = progress::local_day(when_utc_s[i]);
    if (day > today || (!labels.empty() && day <= latest)) continue;
    latest = day;
    labels.push_back({static_cast<int>(i), day_text(when_utc_s[i])});
  }
  return labels;
}
