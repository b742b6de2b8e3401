// The course's word data reader on a file of the input with its checksum
// put after it (so that the runs reach past the check): refused with a
// reason and an empty list, or read into a list that holds what it promises,
// from which lines are then made.
#include <unistd.h>

#include <fstream>
#include <string>

#include "course/line_maker.h"
#include "course/word_data_format.h"
#include "course/word_list.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

void check_list(const course::WordList& list) {
  fuzz::require(list.ends.size() == list.letter_sets.size(), "a letter set per word");
  fuzz::require(list.ends.empty() || list.ends.back() == list.letters.size(), "the words end at the letters' end");
  uint32_t begin = 0;
  for (uint32_t end : list.ends) {
    fuzz::require(end > begin, "no empty word");
    begin = end;
  }
  for (char c : list.letters) fuzz::require(c >= 'a' && c <= 'z', "words of a-z");
  fuzz::require(!list.level_ends.empty() && list.level_ends.back() == list.size(), "the levels end at the last word");
  fuzz::require(list.trigram_counts.size() == size_t{course::TRIGRAMS}, "a whole letter model");
}

void check_line(const course::WordList& list, const std::string& open, char focus) {
  const std::string line = course::make_line(list, open, focus, 1);
  fuzz::require(line.size() <= size_t{course::MAX_LINE_CHARACTERS}, "a line within its limit");
  fuzz::require(line.find_first_not_of(open + " ") == std::string::npos, "a line of open letters");
  fuzz::require(line.empty() || (line.front() != ' ' && line.back() != ' '), "no space at a line's ends");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {  // NOLINT(readability-identifier-naming)
  fuzz::enter_scratch_directory();
  std::string bytes(reinterpret_cast<const char*>(data), size);
  const uint32_t sum = course::fnv1a(data, size);
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((sum >> shift) & 0xFFu));
  {
    std::ofstream out("words.bin", std::ios::binary);
    out << bytes;
  }
  for (pc::KeyboardLayout layout : {pc::KEYBOARD_UK, pc::KEYBOARD_US}) {
    course::WordList list;
    std::string why;
    if (!course::read_word_list("words.bin", layout, list, why)) {
      fuzz::require(!why.empty(), "a refusal says why");
      fuzz::require(list.size() == 0 && list.letters.empty() && list.trigram_counts.empty(),
                    "nothing kept when refused");
      continue;
    }
    check_list(list);
    check_line(list, "asdfjkl", 'j');
    check_line(list, "abcdefghijklmnopqrstuvwxyz", 'q');
  }
  return 0;
}
