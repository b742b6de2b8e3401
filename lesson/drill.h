// A drill made from the learner's own record: a lesson aimed at the keys
// they miss most and are slowest at over their latest attempts of every
// lesson, each weak key in short runs with the Home Keys and the keys of
// its finger, the runs separated by spaces like words.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "progress/attempt.h"

// The keys of a drill, spaces included.
constexpr int DRILL_KEYS = 33;
// Over how many of the latest attempts the weak keys are worked out.
constexpr int DRILL_HISTORY_ATTEMPTS = 50;
// Below this many keys done in those attempts the learner's history says
// too little: the drill aims at the keys missed in the latest attempt.
constexpr int DRILL_HISTORY_KEYS = 10;
// How many weak keys (missed, or slower than usual by a clear margin) a
// drill aims at: the 2 weakest, and up to 5 while the next ones stand out
// from the learner's usual keys.
constexpr int DRILL_FEWEST_AIMS = 2;
constexpr int DRILL_MOST_AIMS = 5;

struct Drill {
  std::vector<uint8_t> aimed_at;  // the weak keys, weakest first; empty: no drill
  std::string keys;               // DRILL_KEYS key codes, or empty
};

// The drill for history: the latest attempts of every lesson with their
// keys, oldest first, the attempt just finished last. The same history and
// seed make the same drill. It holds keys of the keyboard in use only. No
// drill without a weak key to aim at.
Drill make_drill(const std::vector<progress::Attempt>& history, uint64_t seed);

// "Drill: your weak keys G H Y".
std::string drill_heading(const Drill& drill);
