#include "filer/lesson_composer.h"

#include <cstring>
#include <string>

#include "keyboard/keyboard_strips.h"
#include "keyboard/on_screen_keyboard.h"
#include "pc/graphics/bgi.h"
#include "pc/services/dos_folder.h"
#include "pc/services/speaker.h"
#include "shared/keyboard_reader.h"
#include "shared/machine_switches.h"
#include "shared/prompt.h"
#include "shared/screen_frame.h"

namespace {

constexpr int LIT_COLOUR = GREEN;

// One key stored at the end of the text; the byte 0 would end the text, so
// it stores nothing.
void append_code(LessonText lesson_text, uint8_t code) {
  const size_t length = std::strlen(lesson_text);
  if (length + 1 >= LESSON_TEXT_BYTES) return;
  lesson_text[length] = static_cast<char>(code);
  lesson_text[length + 1] = '\0';
}

// A lesson composed in a folder that takes no new file would be lost at
// the end: the learner is told before the first key, with the system's
// reason. Where the folder can be written, the screen stays as it is.
void show_unwritable_folder_notice() {
  const std::string refusal = pc::dos_folder_write_refusal();
  if (refusal.empty()) return;
  const std::string notice = "New lessons cannot be saved in this folder: " + refusal + ".";
  setcolor(LIGHTRED);
  outtextxy(20, 292, notice.c_str());
}

}  // namespace

void compose_lesson(int16_t x0, int16_t y0, LessonText lesson_text, int16_t sound_setting) {
  lesson_text[0] = '\0';
  draw_frame();
  show_keyboard(x0, y0);
  outtextxy(20, 280, "Enter your own lesson text below.");
  show_unwritable_folder_notice();
  // Echoes are written in the 8x8 font that a lit key leaves; set here too,
  // so that a first key with nothing to light is echoed in one cell as well.
  set_default_text_style();

  int16_t keys = 0;
  while (std::strlen(lesson_text) < LESSON_KEYS) {
    const uint8_t code = static_cast<uint8_t>(read_key_press());
    highlight_key(x0, y0, code, LIT_COLOUR, 1);

    setcolor(LIT_COLOUR);
    int16_t x = static_cast<int16_t>(x0 + 8 * keys + 21);
    int16_t y = static_cast<int16_t>(y0 + 330);
    print_at(x, y, "%c", code);

    if (sound_setting != 0) {
      key_beep();
    } else {
      pc::delay_ms(KEY_BEEP_MS);
    }
    highlight_key(x0, y0, code, key_idle_colour(code), 0);
    append_code(lesson_text, code);
    ++keys;
  }
  press_enter_prompt();
  clear_lower_area(x0, y0);
}
