// The calendar figures over dated histories, in a time zone five hours east
// of UTC so that local midnight is not UTC's.
#include "progress/calendar.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

using progress::Attempt;

// Wednesday 9 December 2026, 00:00 at UTC+5 (19:00 UTC the day before).
constexpr int64_t TODAY_MIDNIGHT_UTC_S = 1796756400;
constexpr int64_t NOW_UTC_S = TODAY_MIDNIGHT_UTC_S + 10 * 3600;  // 10:00 local
constexpr int64_t MINUTE_MS = 60000;

// A practice on a local day (0 today, -1 yesterday) at a local time, in
// the order written.
struct Practice {
  int day;
  int hour;
  int minute;
  int64_t time_ms;
};

struct Case {
  const char* name;
  std::vector<Practice> history;
  int goal_minutes;
  int days_in_a_row;
  int today_minutes;
  progress::WeekPractice this_week;
  progress::WeekPractice last_week;
};

class CalendarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("TZ");
    had_tz_ = old != nullptr;
    if (had_tz_) old_tz_ = old;
    setenv("TZ", "XXX-5", 1);
    tzset();
  }
  void TearDown() override {
    if (had_tz_) {
      setenv("TZ", old_tz_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  bool had_tz_ = false;
  std::string old_tz_;
};

TEST_F(CalendarTest, WeeksAndDaysInARowOverDatedHistories) {
  const int64_t goal = 10 * MINUTE_MS;
  const Case cases[] = {
      {"three days up to today",
       {{-2, 9, 0, goal}, {-1, 9, 0, goal}, {0, 9, 0, goal}},
       10,
       3,
       10,
       {3, 3 * goal, 3},
       {}},
      {"today not yet practised to the goal: the row ends yesterday",
       {{-2, 9, 0, goal}, {-1, 9, 0, goal}, {0, 9, 0, 5 * MINUTE_MS}},
       10,
       2,
       5,
       {3, 25 * MINUTE_MS, 3},
       {}},
      {"a day left out ends the row", {{-3, 9, 0, goal}, {-1, 9, 0, goal}}, 10, 1, 0, {1, goal, 1}, {1, goal, 1}},
      {"a day under the goal ends the row",
       {{-2, 9, 0, goal}, {-1, 9, 0, goal - 1}},
       10,
       0,
       0,
       {2, 2 * goal - 1, 2},
       {}},
      {"practices of a day add up to its goal",
       {{-1, 9, 0, 3 * MINUTE_MS}, {-1, 20, 0, 2 * MINUTE_MS}},
       5,
       1,
       0,
       {1, 5 * MINUTE_MS, 2},
       {}},
      // 00:30 local is 19:30 UTC the day before, 23:30 local is 18:30 UTC:
      // by UTC days these would be yesterday and the day before, a row of 2.
      {"days by local midnight", {{-2, 23, 30, goal}, {0, 0, 30, goal}}, 10, 1, 10, {2, 2 * goal, 2}, {}},
      // Monday 00:30 local is Sunday in UTC: this week, not the last.
      {"the week starts at local Monday midnight",
       {{-2, 0, 30, goal}, {-3, 23, 59, goal}},
       10,
       0,
       0,
       {1, goal, 1},
       {1, goal, 1}},
      {"last week from Monday to Sunday, the one before counts nowhere",
       {{-10, 12, 0, goal}, {-9, 12, 0, goal}, {-7, 12, 0, goal}, {-3, 12, 0, goal}},
       10,
       0,
       0,
       {},
       {3, 3 * goal, 3}},
      // The clock was set a day ahead, then back: that practice counts
      // nowhere, and days written out of order count as any others.
      {"a clock set back",
       {{-1, 9, 0, goal}, {2, 9, 0, 90 * MINUTE_MS}, {-2, 9, 0, goal}, {0, 23, 0, goal}},
       10,
       3,
       10,
       {3, 3 * goal, 3},
       {}},
      {"a negative time counts as none", {{0, 9, 0, -goal}, {0, 9, 5, goal}}, 10, 1, 10, {1, goal, 2}, {}},
      {"no practice", {}, 10, 0, 0, {}, {}},
  };
  for (const Case& c : cases) {
    std::vector<Attempt> attempts;
    for (const Practice& p : c.history) {
      Attempt a;
      a.when_utc_s = TODAY_MIDNIGHT_UTC_S + int64_t{p.day} * 86400 + p.hour * 3600 + p.minute * 60;
      a.time_ms = p.time_ms;
      attempts.push_back(a);
    }
    const progress::PracticeCalendar got = progress::practice_calendar(attempts, NOW_UTC_S, c.goal_minutes);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(got.days_in_a_row, c.days_in_a_row);
    EXPECT_EQ(got.today_ms / MINUTE_MS, c.today_minutes);
    EXPECT_EQ(got.this_week.days, c.this_week.days);
    EXPECT_EQ(got.this_week.time_ms, c.this_week.time_ms);
    EXPECT_EQ(got.this_week.attempts, c.this_week.attempts);
    EXPECT_EQ(got.last_week.days, c.last_week.days);
    EXPECT_EQ(got.last_week.time_ms, c.last_week.time_ms);
    EXPECT_EQ(got.last_week.attempts, c.last_week.attempts);
  }
}

TEST(DailyGoal, TheSettingsTextOrTheDefault) {
  const std::pair<const char*, int> cases[] = {{"25", 25},   {"1", 1},   {"1440", 1440}, {"", 10},      {"0", 10},
                                               {"1441", 10}, {"-5", 10}, {"7.5", 10},    {"99999", 10}, {"12a", 10}};
  for (const auto& [text, minutes] : cases) EXPECT_EQ(progress::daily_goal_minutes(text), minutes) << text;
}

}  // namespace
