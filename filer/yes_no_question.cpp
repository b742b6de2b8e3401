#include "filer/yes_no_question.h"

#include "pc/services/keyboard.h"
#include "shared/keyboard_reader.h"

const char* const YES_NO_QUESTION = "Press the \"Y\" key to quit, press \"N\" to continue.";

namespace {

// Only "a" to "z" change.
int upper_case(int c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

}  // namespace

char read_yes_no_char() {
  for (;;) {
    const int c = upper_case(pc::dos_read_char());
    if (c == 'Y' || c == 'N') return static_cast<char>(c);
    // A key without a character: its scan code follows and is no answer,
    // even where it has the value of a letter.
    if (c == 0) pc::dos_read_char();
  }
}

char read_yes_no_key() {
  for (;;) {
    const int c = upper_case(read_key());
    if (c == 'Y' || c == 'N') return static_cast<char>(c);
  }
}
