#include "lesson/course.h"

#include <string>

#include "course/letter_order.h"
#include "course/line_maker.h"
#include "course/word_list.h"
#include "lesson/course_page.h"
#include "lesson/course_record.h"
#include "lesson/course_screen.h"
#include "lesson/practice.h"
#include "lesson/record.h"
#include "pc/services/keyboard.h"
#include "shared/class_sending.h"
#include "shared/key_codes.h"
#include "shared/keyboard_reader.h"

namespace {

// The line's key codes: the letters upper case, as the key reader gives
// them, the spaces as they are.
std::string key_codes(const std::string& line) {
  std::string codes = line;
  for (char& c : codes) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return codes;
}

std::string not_saved(const CourseRecord& record) {
  return record.why.empty() ? std::string() : "Progress not saved: " + record.why + "\n";
}

// The line saying the class was not reached, when it was not.
std::string class_line(const CourseRecord& record) {
  const std::string note = record.store != nullptr ? class_note(*record.store) : "";
  return note.empty() ? note : note + "\n";
}

enum class Next { line, page, menu };

// After a line's figures: Space or Enter (when let go) for the next line, C
// for the course page, Esc for the menu.
Next read_next() {
  for (;;) {
    const uint16_t key = read_key_press();
    if (key != ' ' && key != KEY_ENTER && key != 'C' && key != KEY_ESC) continue;
    wait_key_release();
    return key == 'C' ? Next::page : key == KEY_ESC ? Next::menu : Next::line;
  }
}

}  // namespace

void run_course(int16_t sound_setting, CourseWords& words) {
  const pc::KeyboardLayout layout = pc::keyboard_layout();
  std::string why;
  const course::WordList* const read = words.wait(why);
  if (read == nullptr) {
    show_word_list_failure(why);
    return;
  }
  const course::WordList& list = *read;
  show_letters_in_lower_case(true);
  show_keyboard_label(true);
  CourseRecord record;
  open_course_record(layout, record);
  const char* const order = course::letter_order(layout);
  const uint64_t seed = course::line_seed();
  std::string notices;
  course::CourseState state = work_out_state(record, order, notices);
  for (;;) {
    // Each line its own seed: the same history and seed give the same line.
    const char focus = state.focus;
    const std::string codes =
        key_codes(course::make_line(list, state.open, focus, seed + static_cast<uint64_t>(record.lines)));
    Attempt attempt;
    begin_attempt(attempt, codes.c_str());
    show_course_practice(state, attempt, notices + not_saved(record));
    notices.clear();
    type_attempt(sound_setting, attempt);
    // Left before a key was done: nothing to keep.
    if (attempt.done == 0) return;
    const bool kept = keep_course_line(record, attempt);
    if (attempt.stopped) {
      if (kept) start_class_sending();
      return;
    }
    state = work_out_state(record, order, notices);
    show_line_figures(attempt, state, focus, record.target_kpm, notices + not_saved(record) + class_line(record));
    // Once the figures stand: the next screen waits for nothing.
    if (kept) start_class_sending();
    notices.clear();
    Next next = read_next();
    if (next == Next::page && show_course_page(record, order, state, notices) == PageExit::menu) return;
    if (next == Next::menu) return;
  }
}
