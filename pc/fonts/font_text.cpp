// The font interface: checks the arguments and hands the text to the bitmap
// or the stroked drawing. Bad arguments (unknown font, size outside 1..10,
// no text) give no pixels and zero metrics.
#include "pc/fonts/font_text.h"

#include <climits>

#include "pc/fonts/internal/bitmap_text.h"
#include "pc/fonts/internal/linked_faces.h"
#include "pc/fonts/internal/stroke_text.h"

namespace pc {

namespace {

constexpr int MIN_SIZE = 1;
constexpr int MAX_SIZE = 10;

bool valid_size(int size) { return size >= MIN_SIZE && size <= MAX_SIZE; }

}  // namespace

int font_text_width(int font, int size, const unsigned char* text, size_t length) {
  if (text == nullptr || length == 0 || !valid_size(size)) return 0;
  if (font == FONT_BITMAP) return linked_bitmap_glyphs() != nullptr ? bitmap_text_width(size, length) : 0;
  const StrokeFace* face = linked_stroke_face(font);
  return face != nullptr ? stroke_text_width(*face, font, size, text, length) : 0;
}

int font_text_height(int font, int size) {
  if (!valid_size(size)) return 0;
  if (font == FONT_BITMAP) return linked_bitmap_glyphs() != nullptr ? bitmap_text_height(size) : 0;
  const StrokeFace* face = linked_stroke_face(font);
  return face != nullptr ? stroke_text_height(*face, font, size) : 0;
}

void font_draw_text(int font, int size, int x, int y, const unsigned char* text, size_t length, TextPlotter& plotter) {
  if (text == nullptr || length == 0 || !valid_size(size)) return;
  if (font == FONT_BITMAP) {
    const unsigned char* glyphs = linked_bitmap_glyphs();
    if (glyphs != nullptr) bitmap_draw_text(glyphs, size, x, y, text, length, plotter);
    return;
  }
  const StrokeFace* face = linked_stroke_face(font);
  if (face != nullptr) stroke_draw_text(*face, font, size, x, y, text, length, plotter);
}

}  // namespace pc
