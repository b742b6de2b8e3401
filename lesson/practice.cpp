#include "lesson/practice.h"

#include <cstring>

#include "keyboard/keyboard_strips.h"
#include "keyboard/on_screen_keyboard.h"
#include "lesson/finger_table.h"
#include "pc/graphics/bgi.h"
#include "pc/speaker.h"
#include "shared/keyboard_reader.h"
#include "shared/machine_switches.h"
#include "shared/screen_frame.h"

namespace {

constexpr int RESTING_HOME = 6;  // brown
constexpr int NEXT_KEY = 11;     // light cyan
constexpr int FINGER = 14;       // yellow
constexpr int RIGHT = 2;         // green
constexpr int WRONG = 4;         // red
constexpr int LESSON_COLOUR = 15;

constexpr int16_t HEADING_Y = 262;
constexpr int16_t LESSON_Y = 282;
constexpr int16_t TYPED_Y = 294;
constexpr int16_t LINE_X = 20;
constexpr int16_t CELL_WIDTH = 9;

// A wrong key's lower, longer note; a right key gets the key beep.
constexpr uint32_t WRONG_NOTE_HZ = 220;
constexpr uint32_t WRONG_NOTE_MS = 150;

const char HOME_KEYS[] = "ASDFJKL;";

void light(uint8_t code, int colour, int16_t pressed) {
  highlight_key(KEYBOARD_X0, KEYBOARD_Y0, code, colour, pressed);
}

// A key as it looks between presses: brown for a Home Key, else idle.
void rest(uint8_t code) { light(code, is_home_key(code) ? RESTING_HOME : key_idle_colour(code), 0); }

void write_cell(int16_t row_y, int i, uint8_t code, int colour) {
  setcolor(colour);
  const char text[2] = {key_glyph(code), '\0'};
  outtextxy(LINE_X + CELL_WIDTH * i, row_y, text);
}

}  // namespace

// The next key lit light cyan and, when another finger than a Home Key's
// own types it, that finger's Home Key yellow; its place in the lesson line
// too.
void guide(const char* lesson_text, int i) {
  const uint8_t next = static_cast<uint8_t>(lesson_text[i]);
  light(next, NEXT_KEY, 0);
  const uint8_t home = home_key_of(next);
  if (home != 0 && !is_home_key(next)) light(home, FINGER, 0);
  write_cell(LESSON_Y, i, next, NEXT_KEY);
}

bool show_press(const char* lesson_text, int i, uint8_t pressed) {
  const bool right = pressed == static_cast<uint8_t>(lesson_text[i]);
  light(pressed, right ? RIGHT : WRONG, 1);
  write_cell(TYPED_Y, i, pressed, right ? RIGHT : WRONG);
  return right;
}

void end_guidance(const char* lesson_text, int i, uint8_t pressed) {
  const uint8_t next = static_cast<uint8_t>(lesson_text[i]);
  rest(pressed);
  rest(next);
  const uint8_t home = home_key_of(next);
  if (home != 0) rest(home);
  write_cell(LESSON_Y, i, next, LESSON_COLOUR);
}

char key_glyph(uint8_t code) { return static_cast<char>(code == ' ' ? 250 : code); }

void show_resting_keyboard() {
  draw_frame();
  show_keyboard(KEYBOARD_X0, KEYBOARD_Y0);
  for (const char* k = HOME_KEYS; *k != '\0'; ++k) light(static_cast<uint8_t>(*k), RESTING_HOME, 0);
  set_default_text_style();
}

void run_practice(const char* heading, const char* lesson_text, int16_t sound_setting, PracticeResult& result) {
  show_resting_keyboard();
  setcolor(14);
  outtextxy(LINE_X, HEADING_Y, heading);
  const int length = static_cast<int>(std::strlen(lesson_text));
  for (int i = 0; i < length; ++i) write_cell(LESSON_Y, i, static_cast<uint8_t>(lesson_text[i]), LESSON_COLOUR);

  uint32_t first_ms = 0;
  for (int i = 0; i < length; ++i) {
    guide(lesson_text, i);
    const uint8_t pressed = static_cast<uint8_t>(read_key());
    const uint32_t now_ms = pc::timer_ms();
    if (i == 0) first_ms = now_ms;
    result.time_ms = now_ms - first_ms;

    const bool right = show_press(lesson_text, i, pressed);
    if (sound_setting != 0 && right) key_beep();
    if (sound_setting != 0 && !right) sound_tone(WRONG_NOTE_HZ, WRONG_NOTE_MS);
    ++result.typed;
    if (right) {
      ++result.right;
    } else {
      result.missed[static_cast<uint8_t>(lesson_text[i])] = true;
    }
    // A held key counts once: the next key is taken after the release.
    wait_key_release();
    end_guidance(lesson_text, i, pressed);
  }
}
