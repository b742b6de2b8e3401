// The machine's text-draw log: every text drawn, and every draw that covers
// a whole page, so that a harness can tell which texts are on the screen.
#pragma once

#include <cstddef>

namespace pc {

void log_text_draw(int page, int x, int y, int colour, int font, int size, const unsigned char* text, size_t length);
void log_page_clear(int page);

}  // namespace pc
