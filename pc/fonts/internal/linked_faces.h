// The linked-in faces, each checked once on first use.
#pragma once

#include "pc/fonts/internal/stroke_face.h"

namespace pc {

// The stroked face of font 1..4, or the 256 8-row glyphs of the bitmap font;
// nullptr for any other number or an image that fails its check.
const StrokeFace* linked_stroke_face(int font);
const unsigned char* linked_bitmap_glyphs();

}  // namespace pc
