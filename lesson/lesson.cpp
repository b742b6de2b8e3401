// lesson: the lesson runner, started by nimotak with a built-in lesson or by
// kordex with an own one, and the drills of the learner's weak keys that
// follow it; when the learner is done it hands control back to nimotak
// with the sound text it was given.
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "keyboard/keyboard_strips.h"
#include "lesson/course.h"
#include "lesson/drill.h"
#include "lesson/drill_offer.h"
#include "lesson/key_colours.h"
#include "lesson/lacking_keys.h"
#include "lesson/practice.h"
#include "lesson/progress_page.h"
#include "lesson/record.h"
#include "lesson/results.h"
#include "lesson/score.h"
#include "pc/graphics/bgi.h"
#include "pc/services/keyboard.h"
#include "shared/built_in_lessons.h"
#include "shared/chain_arguments.h"
#include "shared/class_sending.h"
#include "shared/graphics_start.h"
#include "shared/kit_program.h"
#include "shared/lesson_spaces.h"
#include "shared/lesson_text.h"
#include "shared/name_tables.h"
#include "shared/program_chain.h"
#include "shared/prompt.h"
#include "shared/screen_frame.h"
#include "shared/sound_text.h"

const KitProgram kit_program = {"lesson", 70, 0, false};

namespace {

// The words that name the practice: those of menu entries 2 and 3, those of
// entry 1 for its own lesson, and otherwise an own lesson's.
const char* practice_heading(const char* entry_digit, const char* lesson_text) {
  if (std::strcmp(entry_digit, "2") == 0) return built_in_lessons[1].title;
  if (std::strcmp(entry_digit, "3") == 0) return built_in_lessons[2].title;
  LessonText home_keys_lesson;
  built_in_lesson_keys(0, pc::keyboard_layout(), home_keys_lesson);
  if (std::strcmp(lesson_text, home_keys_lesson) == 0) return built_in_lessons[0].title;
  return "Your own lesson.";
}

// Practises the lesson, shows how it went and keeps it, then the progress
// page; D on the results or the progress page practises a drill of the
// learner's weak keys the same way, as often as the learner likes.
void practise(std::string heading, std::string text, PracticeName name, int16_t sound_setting) {
  for (;;) {
    Attempt attempt;
    begin_attempt(attempt, text.c_str());
    show_keyboard_label(name.kind == progress::LessonKind::drill);
    run_practice(heading.c_str(), sound_setting, attempt);
    // Left before a key was done: nothing to show or keep, straight back.
    if (attempt.done == 0) return;
    std::string why;
    std::unique_ptr<progress::Store> store = keep_attempt(attempt, name, why);
    // Without a store the drill has this attempt alone to go by. The store
    // keeps no code for the key a stopped attempt ended on: the drill learns
    // it from the attempt just typed, the newest of the store's (unless
    // another trainer of the learner wrote one since).
    const progress::Attempt typed = recorded_attempt(attempt, name, 0);
    std::vector<progress::Attempt> history =
        store != nullptr ? store->recent_attempts(DRILL_HISTORY_ATTEMPTS) : std::vector<progress::Attempt>{typed};
    if (!history.empty() && history.back().lesson == typed.lesson && history.back().keys_done == typed.keys_done) {
      history.back().unfinished_code = typed.unfinished_code;
    }
    show_results(attempt, (store != nullptr ? class_note(*store) : "Progress not saved: " + why).c_str());
    // Once the results stand: the learner's next screen waits for nothing.
    if (store != nullptr) start_class_sending();
    Drill drill = offer_drill(store != nullptr ? "ENTER to go on" : "ENTER for the menu", history);
    if (drill.keys.empty() && store != nullptr) {
      ProgressPage page(*store, name);
      page.show();
      drill = offer_drill("ENTER for the menu", history, [&page](uint16_t key) { page.key(key); });
    }
    if (drill.keys.empty()) return;
    heading = drill_heading(drill);
    text = drill.keys;
    name = drill_name(drill.keys);
  }
}

void show_nothing_to_practise() {
  draw_frame();
  setcolor(YELLOW);
  set_default_text_style();
  outtextxy(20, 50, "This lesson has no keys to practise.");
  press_enter_prompt();
}

}  // namespace

int main(int argc, char* argv[]) {
  char token[ARGUMENT_BYTES] = {0};
  char entry_digit[ARGUMENT_BYTES] = {0};
  LessonText lesson_text = {0};
  char sound_text[ARGUMENT_BYTES] = {0};
  const bool complete = copy_argument(argc, argv, 1, token) && copy_argument(argc, argv, 2, entry_digit) &&
                        copy_argument(argc, argv, 3, lesson_text) && copy_argument(argc, argv, 4, sound_text);
  if (!complete || std::strcmp(token, LAUNCH_TOKEN) != 0) refuse_start(LESSON_FILE);
  // kordex's own lessons come with their file's name; the record keeps a
  // name of the form kordex gives and nothing else.
  char file_name[ARGUMENT_BYTES] = {0};
  if (!copy_argument(argc, argv, 5, file_name)) file_name[0] = '\0';
  decode_spaces(lesson_text);
  const int16_t sound_setting = decimal_value(sound_text);

  const bool course = std::strcmp(entry_digit, COURSE_ENTRY) == 0 && std::strcmp(lesson_text, COURSE_LESSON_TEXT) == 0;
  // The course's words are read from here on, beside the start below.
  std::optional<CourseWords> words;
  if (course) words.emplace();
  choose_key_colours();
  start_graphics();
  fill_name_tables(colour_names, key_rows);
  // The lesson names the practice and its record; its keys that this
  // keyboard lacks are not practised.
  LessonText practised = {0};
  if (!course) leave_out_lacking_keys(lesson_text, practised);
  if (course) {
    allocate_keyboard_strips();
    build_keyboard_strips(KEYBOARD_X0, KEYBOARD_Y0);
    run_course(sound_setting, *words);
    release_keyboard_strips();
  } else if (practised[0] == '\0') {
    show_nothing_to_practise();
  } else {
    allocate_keyboard_strips();
    build_keyboard_strips(KEYBOARD_X0, KEYBOARD_Y0);
    practise(practice_heading(entry_digit, lesson_text), practised, practice_name(entry_digit, lesson_text, file_name),
             sound_setting);
    release_keyboard_strips();
  }

  show_disk_wait();
  const char* const args[] = {"", SKIP_START, sound_text, nullptr};
  start_program(NIMOTAK_FILE, args);
  return 1;
}
