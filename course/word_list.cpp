#include "course/word_list.h"

namespace course {

std::string_view WordList::word(size_t i) const {
  const uint32_t begin = i == 0 ? 0 : ends[i - 1];
  return std::string_view(letters).substr(begin, ends[i] - begin);
}

bool WordList::knows(std::string_view word) const {
  (void)word;
  return false;
}

std::string word_data_path(const std::string& program_folder) {
  return program_folder + "/../share/nimotak-trainer/course-words.bin";
}

bool read_word_list(const std::string& path, pc::KeyboardLayout layout, WordList& list, std::string& why) {
  (void)path;
  (void)layout;
  list = WordList{};
  why = "not read yet";
  return false;
}

}  // namespace course
