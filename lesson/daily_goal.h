// The learner's daily goal, minutes of practice a day, kept in the store;
// the progress page moves it on with G through a few usual values.
#pragma once

#include "progress/store.h"

constexpr int DEFAULT_DAILY_GOAL_MINUTES = 10;

// The goal the store keeps; the default when none is kept or the value is
// not a number of minutes (1 to 1440).
int read_daily_goal(progress::Store& store);

// The goal after this one: the next of 5, 10, 15, 20, 30, 45 and 60
// minutes, and after 60 (or anything longer) 5 again.
int next_daily_goal(int minutes);
