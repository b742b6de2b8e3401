// The learner's daily goal on the progress page: G moves it on through a
// few usual values.
#pragma once

// The goal after this one: the next of 5, 10, 15, 20, 30, 45 and 60
// minutes, and after 60 (or anything longer) 5 again.
int next_daily_goal(int minutes);
