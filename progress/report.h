// The learner's record as text for the command line: a table for a learner
// or a teacher to read, and CSV for a spreadsheet.
#pragma once

#include <string>
#include <vector>

#include "progress/attempt.h"

namespace progress {

// How many of the latest attempts the weakest keys are taken from.
constexpr int WEAK_KEY_ATTEMPTS = 10;

// One line per attempt (date and time in UTC, lesson, keys done of keys in
// the lesson, accuracy, keys a minute; "stopped" for one left with Esc),
// then the ten weakest keys of keys (by accuracy, then time).
std::string attempts_table(const std::vector<Attempt>& attempts, const std::vector<KeyRecord>& keys);

// A header row, then one row per attempt.
std::string attempts_csv(const std::vector<Attempt>& attempts);

// What the table calls a lesson: "Lesson 2", "Own ASDF JKL;", "Drill GHY".
std::string lesson_label(const Attempt& attempt);

}  // namespace progress
