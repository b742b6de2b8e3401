// Drawing the keyboard and lighting its keys, from the layout tables.
#include "keyboard/on_screen_keyboard.h"

#include <cstring>
#include <initializer_list>

#include "keyboard/keyboard_layout.h"
#include "pc/graphics/bgi.h"
#include "shared/key_cap.h"
#include "shared/name_tables.h"
#include "shared/screen_frame.h"

namespace {

constexpr int BLACK = 0;
constexpr int SHIFTED_NUMBER_ROW = 4;  // index of the shifted number row in key_rows

void draw_named_key(int16_t x0, int16_t y0, const NamedKey& key, int face_colour, int16_t pressed) {
  for (int c = 0; c < key.cap_count; ++c) {
    const CapPlace& p = key.caps[c];
    draw_key_cap(static_cast<int16_t>(x0 + p.x), static_cast<int16_t>(y0 + p.y), p.width, p.height, face_colour, 0,
                 pressed);
  }
  setcolor(BLACK);
  for (const KeyText& t : key.texts) {
    if (t.text == nullptr) break;
    outtextxy(x0 + t.x, y0 + t.y, t.text);
  }
}

void write_symbol(int x, int y, char symbol) {
  int16_t sx = static_cast<int16_t>(x);
  int16_t sy = static_cast<int16_t>(y);
  print_at(sx, sy, "%c", symbol);
}

// A character key with its main label; on the number row also the shifted
// character above it.
void draw_character_key(int16_t x0, int16_t y0, int row, int column, int face_colour, int16_t pressed) {
  const int16_t x = static_cast<int16_t>(x0 + key_column_x(static_cast<int16_t>(row), static_cast<int16_t>(column)));
  const int16_t y = static_cast<int16_t>(y0 + key_row_y(static_cast<int16_t>(row)));
  const uint8_t label = static_cast<uint8_t>(key_rows[row - 1][column - 1]);
  draw_key_cap(x, y, CHARACTER_KEY_SIZE, CHARACTER_KEY_SIZE, face_colour, label, pressed);
  if (row == 1) write_symbol(x + NUMBER_SYMBOL_DX, y + NUMBER_SYMBOL_DY, key_rows[SHIFTED_NUMBER_ROW][column - 1]);
}

void write_second_symbol(int16_t x0, int16_t y0, const SecondSymbol& s) {
  const int16_t row = static_cast<int16_t>(s.row);
  write_symbol(x0 + key_column_x(row, static_cast<int16_t>(s.column)) + s.dx, y0 + key_row_y(row) + s.dy, s.symbol);
}

const CodeKeys* named_keys_of(uint8_t code) {
  for (int i = 0; i < code_key_count; ++i) {
    if (code_keys[i].code == code) return &code_keys[i];
  }
  return nullptr;
}

// The row and column of a character key's code. Searched over the layout's
// own characters only: the byte 0 is no key.
bool find_character_key(uint8_t code, int& row, int& column) {
  const void* found = std::memchr(layout_chars, code, LAYOUT_LENGTH);
  if (found == nullptr) return false;
  const int i = static_cast<int>(static_cast<const char*>(found) - layout_chars) + 1;
  row = i / 15 + 1;
  column = i % 15 + 1;
  return true;
}

}  // namespace

int16_t key_row_y(int16_t row) { return static_cast<int16_t>(35 * row + 60); }

int16_t key_column_x(int16_t row, int16_t column) {
  return static_cast<int16_t>(35 * column + row_column_shift[row] - 15);
}

void draw_keyboard(int16_t x0, int16_t y0) {
  draw_frame();
  setfillstyle(SOLID_FILL, PANEL_COLOUR);
  bar(x0 + PANEL_LEFT, y0 + PANEL_TOP, x0 + PANEL_RIGHT, y0 + PANEL_BOTTOM);

  for (int k = ESC_KEY; k <= RIGHT_CTRL_KEY; ++k) draw_named_key(x0, y0, named_keys[k], named_keys[k].idle_colour, 0);

  draw_named_key(x0, y0, named_keys[BACKQUOTE_KEY], named_keys[BACKQUOTE_KEY].idle_colour, 0);
  for (int column = 2; column <= row_column_counts[1]; ++column) {
    draw_character_key(x0, y0, 1, column, CHARACTER_KEY_COLOUR, 0);
  }
  for (int row = 2; row <= CHARACTER_ROWS; ++row) {
    for (int column = 1; column <= row_column_counts[row]; ++column) {
      draw_character_key(x0, y0, row, column, CHARACTER_KEY_COLOUR, 0);
    }
    for (const SecondSymbol& s : second_symbols) {
      if (s.row == row) write_second_symbol(x0, y0, s);
    }
  }
}

void highlight_key(int16_t x0, int16_t y0, uint8_t code, int face_colour, int16_t pressed) {
  if (const CodeKeys* keys = named_keys_of(code)) {
    draw_named_key(x0, y0, named_keys[keys->first], face_colour, pressed);
    if (keys->second >= 0) draw_named_key(x0, y0, named_keys[keys->second], face_colour, pressed);
    return;
  }
  int row = 0;
  int column = 0;
  if (!find_character_key(code, row, column)) return;
  draw_character_key(x0, y0, row, column, face_colour, pressed);
  for (const SecondSymbol& s : second_symbols) {
    if (static_cast<uint8_t>(s.key) == code) write_second_symbol(x0, y0, s);
  }
}

int key_idle_colour(uint8_t code) {
  const CodeKeys* keys = named_keys_of(code);
  return keys != nullptr ? named_keys[keys->first].idle_colour : CHARACTER_KEY_COLOUR;
}

int key_caps(uint8_t code, CapPlace caps[MAX_CODE_CAPS]) {
  int count = 0;
  if (const CodeKeys* keys = named_keys_of(code)) {
    for (const int k : {static_cast<int>(keys->first), static_cast<int>(keys->second)}) {
      if (k < 0) continue;
      for (int c = 0; c < named_keys[k].cap_count; ++c) caps[count++] = named_keys[k].caps[c];
    }
    return count;
  }
  int row = 0;
  int column = 0;
  if (!find_character_key(code, row, column)) return 0;
  caps[0] = {key_column_x(static_cast<int16_t>(row), static_cast<int16_t>(column)),
             key_row_y(static_cast<int16_t>(row)), CHARACTER_KEY_SIZE, CHARACTER_KEY_SIZE};
  return 1;
}
