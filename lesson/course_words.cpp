#include "lesson/course_words.h"

#include "pc/services/keyboard.h"
#include "pc/services/program_machine.h"

CourseWords::CourseWords() {
  if (pc::machine().hardware.load() != pc::HARDWARE_NONE) reader_ = std::thread([this] { read(); });
}

CourseWords::~CourseWords() {
  if (reader_.joinable()) reader_.join();
}

void CourseWords::read() {
  read_ =
      course::read_word_list(course::word_data_path(pc::machine().program_folder), pc::keyboard_layout(), list_, why_);
  done_ = true;
}

const course::WordList* CourseWords::wait(std::string& why) {
  if (reader_.joinable()) reader_.join();
  if (!done_) read();
  if (read_) return &list_;
  why = why_;
  return nullptr;
}
