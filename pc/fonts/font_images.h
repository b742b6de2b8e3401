// The linked-in driver and font images, converted at build time from the
// system's font packages (see NOTICE). Each starts with the header of
// pc/fonts/image_format.h; pc/fonts/image_check.h checks it.
#pragma once

extern "C" {
extern const unsigned char EGAVGA_driver[];
extern const unsigned char triplex_font[];
extern const unsigned char small_font[];
extern const unsigned char sansserif_font[];
extern const unsigned char gothic_font[];
}

namespace pc {

// The 8x8 code page 437 font of DEFAULT_FONT; check_font_image gives 0.
extern const unsigned char bitmap_font_image[];

}  // namespace pc
