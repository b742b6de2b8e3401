#include "lesson/course_words.h"

#include "pc/services/keyboard.h"
#include "pc/services/program_machine.h"

CourseWords::CourseWords()
    : reader_([this, path = course::word_data_path(pc::machine().program_folder), layout = pc::keyboard_layout()] {
        read_ = course::read_word_list(path, layout, list_, why_);
      }) {}

CourseWords::~CourseWords() {
  if (reader_.joinable()) reader_.join();
}

const course::WordList* CourseWords::wait(std::string& why) {
  if (reader_.joinable()) reader_.join();
  if (read_) return &list_;
  why = why_;
  return nullptr;
}
