// The order in which the course opens the letters: the Home Keys' seven
// first, then the others by how often they occur in the course's word list,
// so that each new letter adds as many words to the lines as it can.
#pragma once

#include "pc/hardware/keyboards.h"

namespace course {

// The Home Keys' letters, open from the start: a s d f j k l.
constexpr int FIRST_OPEN_LETTERS = 7;
constexpr int COURSE_LETTERS = 26;

// The 26 letters in the order they open on this keyboard, lower case: the
// Home Keys' seven, then the others by how often they occur in the word list
// of the keyboard's spelling (a table per keyboard, as data).
const char* letter_order(pc::KeyboardLayout layout);

}  // namespace course
