#include "lesson/practice.h"

#include <cstdio>

#include "keyboard/keyboard_strips.h"
#include "keyboard/on_screen_keyboard.h"
#include "lesson/finger_table.h"
#include "lesson/key_colours.h"
#include "lesson/key_watch.h"
#include "lesson/keyboard_label.h"
#include "pc/graphics/bgi.h"
#include "pc/services/keyboard.h"
#include "shared/keyboard_layouts.h"
#include "shared/machine_switches.h"
#include "shared/screen_frame.h"

namespace {

constexpr int BACKGROUND = BLUE;  // the frame's
constexpr int RESTING_HOME = BROWN;
constexpr int NEXT_KEY = LIGHTCYAN;
constexpr int FINGER = YELLOW;
constexpr int LESSON_COLOUR = WHITE;
constexpr int HEADING_COLOUR = YELLOW;
constexpr int HINT_COLOUR = LIGHTGRAY;

constexpr int16_t HEADING_Y = 262;
constexpr int16_t LESSON_Y = 282;
constexpr int16_t TYPED_Y = 294;
constexpr int16_t HINT_Y = 310;
constexpr int16_t LINE_X = 20;
constexpr int16_t LINE_RIGHT = 620;  // where the position line ends
constexpr int16_t CELL_WIDTH = 9;
constexpr int16_t GLYPH_SIZE = 8;

// A wrong key's lower, longer note; a right key gets the key beep.
constexpr uint32_t WRONG_NOTE_HZ = 220;
constexpr uint32_t WRONG_NOTE_MS = 150;

void light(uint8_t code, int colour, int16_t pressed) {
  highlight_key(KEYBOARD_X0, KEYBOARD_Y0, code, colour, pressed);
}

// How a key looks between presses while the attempt's target is the next
// key: the target light cyan, its finger's Home Key yellow when another key
// of that finger is the target, the Home Keys brown, the rest idle.
int key_look(const Attempt& attempt, uint8_t code) {
  const uint8_t target = target_key(attempt);
  if (target != 0 && code == target) return NEXT_KEY;
  const uint8_t home = home_key_of(target);
  if (home != 0 && code == home && !is_home_key(target)) return FINGER;
  return is_home_key(code) ? RESTING_HOME : key_idle_colour(code);
}

// Letters shown in lower case (a line of words) instead of as their key
// codes (a lesson's keys).
bool words_in_lower_case = false;
bool keyboard_label_shown = false;

// How a key code is shown in a line of text: the space as a small dot.
char key_glyph(uint8_t code) {
  if (words_in_lower_case && code >= 'A' && code <= 'Z') return static_cast<char>(code - 'A' + 'a');
  return static_cast<char>(code == ' ' ? 250 : code);
}

void erase(int16_t x, int16_t y, int16_t width) {
  setfillstyle(SOLID_FILL, BACKGROUND);
  bar(x, y, x + width - 1, y + GLYPH_SIZE - 1);
}

// The glyph of code at place i of a line; the typed line's cell is cleared
// first, since a key may be typed there more than once.
void write_cell(int16_t row_y, int i, uint8_t code, int colour) {
  const int16_t x = static_cast<int16_t>(LINE_X + CELL_WIDTH * i);
  if (row_y == TYPED_Y) erase(x, row_y, GLYPH_SIZE);
  setcolor(colour);
  const char text[2] = {key_glyph(code), '\0'};
  outtextxy(x, row_y, text);
}

// "Key 12 of 33" at the end of the heading line.
void write_position(const Attempt& attempt) {
  char text[32] = {0};
  const int place = attempt.done < attempt.length ? attempt.done + 1 : attempt.length;
  std::snprintf(text, sizeof text, "Key %d of %d", place, attempt.length);
  const int16_t width = static_cast<int16_t>(textwidth("Key 63 of 63"));
  erase(static_cast<int16_t>(LINE_RIGHT - width), HEADING_Y, width);
  setcolor(HEADING_COLOUR);
  outtextxy(LINE_RIGHT - textwidth(text), HEADING_Y, text);
}

// The target lit light cyan and its finger's Home Key yellow, its place in
// the lesson line too, and the position; held, a key still down, keeps its
// look until it is let go.
void guide(const Attempt& attempt, uint8_t held) {
  const uint8_t target = target_key(attempt);
  if (target == 0) return;
  if (target != held) light(target, NEXT_KEY, 0);
  const uint8_t home = home_key_of(target);
  if (home != 0 && home != held && !is_home_key(target)) light(home, FINGER, 0);
  write_cell(LESSON_Y, attempt.done, target, NEXT_KEY);
  write_position(attempt);
}

// After a right press: the key lit right and pressed; its place in the
// typed line shows the lesson key, right when right at the first try, in
// the colour of a right key after misses when it needed more; the guidance
// moves on to the next key.
void show_right_press(const Attempt& attempt, uint8_t pressed) {
  const int i = attempt.done - 1;
  const KeyScore& key = attempt.keys[i];
  const KeyColours& colours = key_colours();
  light(pressed, colours.pressed_right, 1);
  write_cell(TYPED_Y, i, key.code, key.wrong_presses == 0 ? colours.typed_right : colours.typed_right_after_misses);
  write_cell(LESSON_Y, i, key.code, LESSON_COLOUR);
  const uint8_t home = home_key_of(key.code);
  if (home != 0 && home != pressed) light(home, key_look(attempt, home), 0);
  guide(attempt, pressed);
}

void sound_verdict(Verdict verdict) {
  if (verdict == Verdict::right) key_beep();
  if (verdict == Verdict::wrong) sound_tone(WRONG_NOTE_HZ, WRONG_NOTE_MS);
}

// Keys drawn pressed, by key code, are put back to rest once they are up.
// A modifier is up when the BIOS says it is no longer held; any other key
// at its release, or when another key that is no modifier goes down: a
// release missed while a note sounded costs the picture no more than that.
void rest_keys_up(const Attempt& attempt, bool drawn_down[256], uint8_t pressed) {
  const bool other_key_down = pressed != 0 && !is_modifier_key(pressed);
  for (int code = 1; code < 256; ++code) {
    const uint8_t key = static_cast<uint8_t>(code);
    if (!drawn_down[key] || key == pressed) continue;
    const bool up = is_modifier_key(key) ? !modifier_held(key) : other_key_down;
    if (!up) continue;
    drawn_down[key] = false;
    show_release(attempt, key);
  }
}

// Waits until the lesson's last key is let go (or another key pressed, or
// Esc held), so that a last key held on never counts on the next screen.
void wait_last_key_up(KeyWatch& watch, uint8_t last) {
  for (;;) {
    const KeyEvent event = next_key_event(watch);
    if (event.kind != KeyEvent::Kind::release || event.code == last) return;
  }
}

}  // namespace

void show_letters_in_lower_case(bool lower) { words_in_lower_case = lower; }

void show_keyboard_label(bool shown) { keyboard_label_shown = shown; }

void show_resting_keyboard() {
  draw_frame();
  show_keyboard(KEYBOARD_X0, KEYBOARD_Y0);
  for (const LayoutKey& k : keyboard_keys(pc::keyboard_layout())) {
    if (is_home_key(k.code)) light(k.code, RESTING_HOME, 0);
  }
  set_default_text_style();
}

void show_practice(const char* heading, const Attempt& attempt) {
  show_resting_keyboard();
  if (keyboard_label_shown) write_keyboard_label();
  setcolor(HEADING_COLOUR);
  outtextxy(LINE_X, HEADING_Y, heading);
  for (int i = 0; i < attempt.length; ++i) write_cell(LESSON_Y, i, attempt.keys[i].code, LESSON_COLOUR);
  setcolor(HINT_COLOUR);
  outtextxy(LINE_X, HINT_Y, "Hold Esc to stop.");
  guide(attempt, 0);
}

void show_press(const Attempt& attempt, uint8_t pressed, Verdict verdict) {
  switch (verdict) {
    case Verdict::right: show_right_press(attempt, pressed); return;
    case Verdict::wrong:
      light(pressed, key_colours().pressed_wrong, 1);
      write_cell(TYPED_Y, attempt.done, pressed, key_colours().typed_wrong);
      return;
    case Verdict::not_judged: light(pressed, key_look(attempt, pressed), 1); return;
  }
}

void show_release(const Attempt& attempt, uint8_t code) { light(code, key_look(attempt, code), 0); }

void run_practice(const char* heading, int16_t sound_setting, Attempt& attempt) {
  show_practice(heading, attempt);
  type_attempt(sound_setting, attempt);
}

void type_attempt(int16_t sound_setting, Attempt& attempt) {
  if (attempt.length == 0) return;
  KeyWatch watch;
  start_key_watch(watch);
  bool drawn_down[256] = {false};
  while (!attempt_finished(attempt)) {
    const KeyEvent event = next_key_event(watch);
    if (event.kind == KeyEvent::Kind::esc_held) {
      stop_attempt(attempt);
      return;
    }
    if (event.kind == KeyEvent::Kind::release) {
      if (drawn_down[event.code]) show_release(attempt, event.code);
      drawn_down[event.code] = false;
      rest_keys_up(attempt, drawn_down, 0);
      continue;
    }
    rest_keys_up(attempt, drawn_down, event.code);
    const Verdict verdict = record_press(attempt, event.code, event.time_ms);
    show_press(attempt, event.code, verdict);
    drawn_down[event.code] = true;
    if (sound_setting != 0) sound_verdict(verdict);
  }
  wait_last_key_up(watch, attempt.keys[attempt.length - 1].code);
}
