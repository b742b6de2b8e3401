// The days of a run of attempts, as the progress page writes them under
// its bars: a label where the day changes, in the learner's own time zone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DayLabel {
  int index = 0;     // the attempt that starts the day
  std::string text;  // its day, "12 Dec"
};

// The attempts (their times, oldest first) that start a later day than
// every attempt before them, each with its day. A clock set back gives no
// label: an attempt dated on an earlier day than one before it, or after
// today (today_utc_s's day), starts no day and moves none on.
std::vector<DayLabel> day_labels(const std::vector<int64_t>& when_utc_s, int64_t today_utc_s);
