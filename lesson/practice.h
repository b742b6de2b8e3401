// The practice itself: the keyboard picture with the Home Keys at rest, the
// lesson's keys one after the other, each guided and then judged.
#pragma once

#include <cstdint>

struct PracticeResult {
  int typed = 0;
  int right = 0;
  uint32_t time_ms = 0;        // from the first key to the last
  bool missed[256] = {false};  // lesson keys typed wrong, by key code
};

// The keyboard's origin on the lesson runner's screens.
constexpr int16_t KEYBOARD_X0 = 0;
constexpr int16_t KEYBOARD_Y0 = -20;

// Shows the keyboard from its strips and the Home Keys in brown.
void show_resting_keyboard();

// Runs the lesson to its end under heading; a sound setting other than 0
// sounds each press.
void run_practice(const char* heading, const char* lesson_text, int16_t sound_setting, PracticeResult& result);

// The drawing of one step of the practice, at position i of the lesson:
// guide lights the key to type and its finger; show_press lights the key
// pressed and echoes it, green when it was the right one (then true), else
// red; end_guidance puts every lit key back to its resting look.
void guide(const char* lesson_text, int i);
bool show_press(const char* lesson_text, int i, uint8_t pressed);
void end_guidance(const char* lesson_text, int i, uint8_t pressed);

// How a key code is shown in a line of text: the space as a small dot.
char key_glyph(uint8_t code);
