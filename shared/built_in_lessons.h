// The three built-in lessons of menu entries 1 to 3: their keys and the
// words that name them.
#pragma once

constexpr int BUILT_IN_LESSON_COUNT = 3;

struct BuiltInLesson {
  const char* keys;   // key codes of the scan-code reader
  const char* title;  // the words of the menu entry
};

extern const BuiltInLesson built_in_lessons[BUILT_IN_LESSON_COUNT];
