// The course's word list for one keyboard, read from the word data that the
// build makes from the word-list package: the common words in the
// keyboard's spelling, commonest first, and the letter model that made-up
// words are drawn from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/hardware/keyboards.h"

namespace course {

// Letters of the letter model: 'a'..'z' are 0..25, and 26 stands for the
// edge of a word (before its first letter, after its last).
constexpr int MODEL_SYMBOLS = 27;
constexpr int WORD_EDGE = 26;

struct WordList {
  // Lower case a-z only, commonest first, in the keyboard's spelling (UK /
  // US), offensive words already left out.
  std::vector<std::string> words;
  // The commonness level of each word (the same index): 1 the commonest;
  // words of one level are in alphabetical order.
  std::vector<uint8_t> levels;
  // How often each letter follows each two (the letter model): the count of
  // c after a b at [(a * MODEL_SYMBOLS + b) * MODEL_SYMBOLS + c], with
  // WORD_EDGE before a word's first letter and after its last.
  std::vector<uint32_t> trigram_counts;
  // Every word of the list in either spelling (also the other keyboard's),
  // and the offensive words, sorted: no made-up word may be one of them.
  std::vector<std::string> known_words;
};

// Where the word data is, given the folder of the running programs: build/bin
// of a build, <prefix>/lib/nimotak of an install (whose data lies in
// <prefix>/share/nimotak-trainer/).
std::string word_data_path(const std::string& program_folder);

// Reads and checks the word data for this keyboard. False and a short reason
// (for "The course's word list cannot be read: <reason>") when it is
// missing, unreadable or damaged. Entries with characters the keyboard lacks
// are left out.
bool read_word_list(const std::string& path, pc::KeyboardLayout layout, WordList& list, std::string& why);

}  // namespace course
