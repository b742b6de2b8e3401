// The welcome page a returning learner sees before the menu: the last
// practice, this week beside the last, the days in a row, the weakest keys
// and today's minutes against the daily goal.
#pragma once

// Shows the page and waits for Enter; shows nothing when the learner's
// store cannot be read or holds no attempt.
void show_welcome();
