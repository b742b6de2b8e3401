#include "shared/startup_images.h"

#include "pc/fonts/font_images.h"

const StartupImage* startup_images() {
  static StartupImage images[STARTUP_IMAGE_COUNT] = {
      {EGAVGA_driver, "EGAVGA_driver"},   {triplex_font, "triplex_font"}, {small_font, "small_font"},
      {sansserif_font, "sansserif_font"}, {gothic_font, "gothic_font"},
  };
#ifdef KIT_DAMAGED_IMAGE
  // Test builds only: one image is replaced by a damaged one, so that the
  // start-up failure of that step can be seen.
  static const unsigned char damaged[32] = {0};
  images[KIT_DAMAGED_IMAGE].image = damaged;
#endif
  return images;
}
