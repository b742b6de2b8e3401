// The course's word list for one keyboard, read from the word data that the
// build makes from the word-list package: the common words in the
// keyboard's spelling, commonest first, and the letter model that made-up
// words are drawn from. The words lie one after another in one string (a
// std::string each would take three times the memory).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pc/hardware/keyboards.h"

namespace course {

// Letters of the letter model: 'a'..'z' are 0..25, and WORD_EDGE stands for
// the edge of a word (before its first letter, after its last).
constexpr int MODEL_SYMBOLS = 27;
constexpr int WORD_EDGE = 26;
constexpr int TRIGRAMS = MODEL_SYMBOLS * MODEL_SYMBOLS * MODEL_SYMBOLS;
// Index of the count of c after a b in WordList::trigram_counts.
constexpr int trigram_index(int a, int b, int c) { return (a * MODEL_SYMBOLS + b) * MODEL_SYMBOLS + c; }

struct WordList {
  // Every word's letters (a-z) one after another: word i runs from ends[i-1]
  // (0 for the first) to ends[i]. Commonest level first, alphabetical within
  // a level, in the keyboard's spelling (UK / US), offensive words left out.
  std::string letters;
  std::vector<uint32_t> ends;
  // Per word, bit (c - 'a') set for each letter c it holds.
  std::vector<uint32_t> letter_sets;
  // The words of level l (0 the commonest) end at word level_ends[l]; the
  // list's level numbers (the word-list package's) beside them.
  std::vector<uint32_t> level_ends;
  std::vector<int> level_numbers;
  // The other keyboard's spellings that this one lacks, and the offensive
  // words, each sorted: no made-up word may be one of these.
  std::vector<std::string> other_spellings;
  std::vector<std::string> blocked;
  // How often each letter follows each two in the words of both spellings:
  // the letter model, indexed by trigram_index().
  std::vector<uint32_t> trigram_counts;

  size_t size() const { return ends.size(); }
  std::string_view word(size_t i) const;
  // A word of the list, of the other spelling or an offensive one.
  bool knows(std::string_view word) const;
};

// Where the word data is, given the folder of the running programs: build/bin
// of a build (the data in build/share/nimotak-trainer/), <prefix>/lib/nimotak
// of an install (the data in <prefix>/share/nimotak-trainer/).
std::string word_data_path(const std::string& program_folder);

// Reads and checks the word data for this keyboard. False and a short reason
// (for "The course's word list cannot be read: <reason>") when it is
// missing, unreadable or damaged. Entries with characters the keyboard lacks
// are left out.
bool read_word_list(const std::string& path, pc::KeyboardLayout layout, WordList& list, std::string& why);

}  // namespace course
