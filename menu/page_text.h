// Pages of fixed text: each line of a page as data, drawn in the order of
// its table in the colour and style that the screen frame leaves.
#pragma once

#include <cstdint>

enum class LineKind : uint8_t {
  plain,         // the text as it stands, with outtextxy
  colour_word,   // a format with one %s: the name of colour `colour`, with print_at
  fixed_word,    // a format with one %s: `word`, with print_at
  sound_word,    // "on." when the sound setting is not 0, else "off"
  advice_lines,  // the three lines of advice, the first at (x, y)
};

struct PageLine {
  int16_t x;
  int16_t y;
  LineKind kind;
  const char* text;
  int colour;        // colour_word: index into colour_names
  const char* word;  // fixed_word
};

struct Page {
  const PageLine* lines;
  int count;
};

template <int N>
constexpr Page page_of(const PageLine (&lines)[N]) {
  return {lines, N};
}

// Draws the lines of a page.
void draw_page_lines(const Page& page, int16_t sound_setting);

// The three lines of advice at (x, y), (x, y + 20) and (x, y + 40), in the
// colour and text style in force.
void draw_advice_lines(int16_t x, int16_t y);

// The screen frame, the lines of each page and the Enter prompt, page after
// page.
void show_pages(const Page* pages, int count, int16_t sound_setting);
