/*
 * Validates linked-in images. A shared header check (magic, version, bounded length and checksum)
 * yields the data. Fonts are then checked by number and content, drivers by number and record
 * layout.
 */
#include "pc/fonts/image_check.h"

#include <cstring>

#include "pc/fonts/font_text.h"
#include "pc/fonts/image_format.h"
#include "pc/fonts/internal/stroke_face.h"

namespace pc {

namespace {

// The data of an image whose header carries magic, the current version, a
// plausible length and a matching checksum; nullptr otherwise.
const unsigned char* checked_data(const void* image, const unsigned char (&magic)[4], uint16_t& number,
                                  uint32_t& length) {
  if (image == nullptr) return nullptr;
  const unsigned char* bytes = static_cast<const unsigned char*>(image);
  if (std::memcmp(bytes, magic, sizeof magic) != 0 || read_le16(bytes + 4) != IMAGE_FORMAT_VERSION) return nullptr;
  number = read_le16(bytes + 6);
  length = read_le32(bytes + 8);
  // The length is bounded before the checksum reads that many bytes, so a damaged header cannot
  // push the checksum past IMAGE_MAX_DATA_LENGTH.
  if (length > IMAGE_MAX_DATA_LENGTH || image_checksum(bytes, length) != read_le32(bytes + 12)) return nullptr;
  return bytes + IMAGE_HEADER_SIZE;
}

}  // namespace

int check_font_image(const void* image) {
  uint16_t number = 0;
  uint32_t length = 0;
  const unsigned char* data = checked_data(image, FONT_IMAGE_MAGIC, number, length);
  // The header's number is the font's identity, so a valid stroked image returns its own number,
  // from 1 to FONT_COUNT - 1.
  if (data == nullptr || number >= FONT_COUNT) return IMAGE_DAMAGED;
  if (number == FONT_BITMAP) return length == BITMAP_DATA_LENGTH ? FONT_BITMAP : IMAGE_DAMAGED;
  StrokeFace face;
  return parse_stroke_face(data, length, face) ? number : IMAGE_DAMAGED;
}

bool check_driver_image(const void* image) {
  uint16_t number = 0;
  uint32_t length = 0;
  const unsigned char* data = checked_data(image, DRIVER_IMAGE_MAGIC, number, length);
  // The driver data must be non-empty and a whole number of mode records.
  const bool whole_modes = length > 0 && length % DRIVER_MODE_RECORD_SIZE == 0;
  return data != nullptr && number == DRIVER_NUMBER_EGA && whole_modes;
}

}  // namespace pc
