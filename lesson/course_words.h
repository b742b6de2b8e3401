// The course's word list, read on a thread of its own from the lesson
// runner's start, while the runner starts its graphics and builds the
// keyboard's picture: the course's first line waits for less.
#pragma once

#include <string>
#include <thread>

#include "course/word_list.h"

class CourseWords {
 public:
  // Starts reading the word data beside the programs, for the machine's
  // keyboard; on a machine whose hardware side has not started yet (no
  // keyboard known), the words are read when they are asked for.
  CourseWords();
  ~CourseWords();
  CourseWords(const CourseWords&) = delete;
  CourseWords& operator=(const CourseWords&) = delete;

  // Waits for the read: the list, or nullptr and why it could not be read.
  const course::WordList* wait(std::string& why);

 private:
  void read();

  course::WordList list_;
  std::string why_;
  bool read_ = false;
  bool done_ = false;
  std::thread reader_;
};
