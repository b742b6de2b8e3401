#include "filer/create_mode.h"

#include "filer/lesson_composer.h"
#include "filer/lesson_save.h"
#include "keyboard/keyboard_strips.h"
#include "shared/machine_switches.h"

namespace {

// The origin of the keyboard picture on kordex's screens.
constexpr int16_t KEYBOARD_X0 = 0;
constexpr int16_t KEYBOARD_Y0 = -20;

}  // namespace

void run_create_mode(LessonText lesson_text, int16_t sound_setting) {
  speaker_click();
  allocate_keyboard_strips();
  build_keyboard_strips(KEYBOARD_X0, KEYBOARD_Y0);
  compose_lesson(KEYBOARD_X0, KEYBOARD_Y0, lesson_text, sound_setting);
  char file_name[NAME_BYTES] = {0};
  save_lesson(file_name, lesson_text);
  release_keyboard_strips();
}
