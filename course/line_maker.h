// A line of practice: words made of the open letters only, aimed at the
// focus letter, real words wherever the open letters allow.
#pragma once

#include <cstdint>
#include <string>

#include "course/word_list.h"

namespace course {

// About this many characters; never more than MAX_LINE_CHARACTERS (a lesson
// text's limit).
constexpr int LINE_CHARACTERS = 60;
constexpr int MAX_LINE_CHARACTERS = 63;
// Fewer real words than this fit the open letters: made-up words fill the line.
constexpr int MIN_REAL_WORDS = 15;

// A line of words of the open letters only, separated by single spaces, no
// word twice, no leading or trailing space; every word holds focus where the
// open letters allow; real words first, made-up pronounceable words only
// when fewer than MIN_REAL_WORDS real words fit. The same inputs and seed
// give the same line.
std::string make_line(const WordList& list, const std::string& open_letters, char focus, uint64_t seed);

// The environment variable that fixes the seed (a decimal number).
constexpr const char* SEED_VARIABLE = "NIMOTAK_SEED";
// The seed: NIMOTAK_SEED=N from the environment when set, else from the clock.
uint64_t line_seed();

}  // namespace course
