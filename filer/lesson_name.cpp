#include "filer/lesson_name.h"

#include <cstdio>
#include <cstring>

#include "pc/graphics/bgi.h"
#include "pc/services/keyboard.h"
#include "shared/keyboard_reader.h"
#include "shared/prompt.h"
#include "shared/screen_frame.h"

namespace {

constexpr int CELL_WIDTH = 10;
constexpr int CELL_HEIGHT = 16;
constexpr uint8_t BACKSPACE = 8;
constexpr uint8_t ENTER = 13;
constexpr uint8_t ESC = 27;

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int16_t is_valid_lesson_name(const char* name) {
  if (!is_letter(name[0])) return 0;
  for (const char* p = name + 1; *p != '\0'; ++p) {
    if (!is_letter(*p) && !is_digit(*p)) return 0;
  }
  return 1;
}

bool read_text_field(int16_t x, int16_t y, char* buffer, int16_t max, int16_t background) {
  int16_t n = 0;
  int16_t cell_x = x;
  while (n < max) {
    const uint8_t c = pc::dos_read_char();
    if (c == 0) {
      // A key without a character (an arrow, a function key): its scan
      // code follows. Neither is part of a name.
      pc::dos_read_char();
      continue;
    }
    if (c == ESC) {
      // The way back out of the dialog; let go first, so that the screen
      // the learner returns to does not take the key for its own.
      wait_key_release();
      buffer[0] = '\0';
      return false;
    }
    if (c == ENTER) {
      // The field ends when that Enter is let go: whatever asks next
      // (the confirmation's Enter prompt) waits for an Enter of its own.
      wait_key_release();
      break;
    }
    if (c == BACKSPACE) {
      if (n == 0) continue;
      --n;
      cell_x = static_cast<int16_t>(cell_x - CELL_WIDTH);
      setfillstyle(SOLID_FILL, background);
      bar(cell_x, y, cell_x + CELL_WIDTH, y + CELL_HEIGHT);
      continue;
    }
    int16_t cursor_x = cell_x;
    int16_t cursor_y = y;
    print_at(cursor_x, cursor_y, "%c", c);
    buffer[n] = static_cast<char>(c);
    ++n;
    cell_x = static_cast<int16_t>(cell_x + CELL_WIDTH);
  }
  buffer[n] = '\0';
  return true;
}

bool enter_lesson_name(char name[NAME_BYTES]) {
  for (;;) {
    setfillstyle(SOLID_FILL, BLUE);
    bar(20, 300, 640, 380);
    int16_t x = 20;
    int16_t y = 300;
    print_at(x, y, "Filename==>");
    if (!read_text_field(110, 300, name, 8, 1)) return false;
    if (is_valid_lesson_name(name) != 0) break;
  }
  std::strncat(name, ".LES", NAME_BYTES - 1 - std::strlen(name));
  int16_t x = 30;
  int16_t y = 315;
  print_at(x, y, "The filename will be==>%s", name);
  press_enter_prompt();
  return true;
}
