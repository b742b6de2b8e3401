// Checks of the linked-in driver and font images: each starts with the
// header of image_format.h, whose magic, format version, number, data length
// and checksum must hold, and then data that hold together.
#pragma once

namespace pc {

// What check_font_image gives for a damaged or unknown image.
constexpr int IMAGE_DAMAGED = -1;

// The font number of a sound font image (1..4 for stroked faces, 0 for the
// bitmap font), or IMAGE_DAMAGED.
int check_font_image(const void* image);

// True when image is a sound image of the EGA driver.
bool check_driver_image(const void* image);

}  // namespace pc
