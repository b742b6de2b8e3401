// The linked-in font images by font number, checked once on first use.
#include "pc/fonts/internal/linked_faces.h"

#include "pc/fonts/font_images.h"
#include "pc/fonts/font_text.h"
#include "pc/fonts/image_check.h"
#include "pc/fonts/image_format.h"

namespace pc {

namespace {

// Holds what the first use finds. bitmap_glyphs stays nullptr, and a stroke_valid entry stays
// false, when that image fails its check. stroke_valid[FONT_BITMAP] is never set, since the bitmap
// font is not stroked.
struct LinkedFaces {
  const unsigned char* bitmap_glyphs = nullptr;
  bool stroke_valid[FONT_COUNT] = {};
  StrokeFace stroke[FONT_COUNT] = {};
};

// Each image must report the number of its own slot, so an image put in the wrong slot counts as
// failing. The && means the data length at header offset 8 is read only after check_font_image has
// accepted the header.
LinkedFaces load_linked_faces() {
  const unsigned char* const images[FONT_COUNT] = {bitmap_font_image, triplex_font, small_font, sansserif_font,
                                                   gothic_font};
  LinkedFaces faces;
  if (check_font_image(images[FONT_BITMAP]) == FONT_BITMAP)
    faces.bitmap_glyphs = images[FONT_BITMAP] + IMAGE_HEADER_SIZE;
  for (int font = FONT_BITMAP + 1; font < FONT_COUNT; ++font) {
    const unsigned char* image = images[font];
    faces.stroke_valid[font] = check_font_image(image) == font &&
                               parse_stroke_face(image + IMAGE_HEADER_SIZE, read_le32(image + 8), faces.stroke[font]);
  }
  return faces;
}

const LinkedFaces& linked_faces() {
  // The language runs load_linked_faces once, at the first call, even when first calls come from
  // several threads.
  static const LinkedFaces faces = load_linked_faces();
  return faces;
}

}  // namespace

const StrokeFace* linked_stroke_face(int font) {
  // The range is tested before indexing. Font 0 is excluded because it has no stroked face.
  if (font <= FONT_BITMAP || font >= FONT_COUNT || !linked_faces().stroke_valid[font]) return nullptr;
  return &linked_faces().stroke[font];
}

const unsigned char* linked_bitmap_glyphs() { return linked_faces().bitmap_glyphs; }

}  // namespace pc
