// Build-time generator of the linked-in EGA/VGA driver image: the header of
// pc/fonts/image_format.h around the table of the modes the driver offers.
//
//   driver_to_cpp OUTPUT.cpp
#include <cstdint>
#include <cstdio>
#include <vector>

#include "pc/fonts/image_format.h"
#include "tools/image_writer.h"

namespace {

struct Mode {
  uint8_t number;
  uint8_t colours;
  uint8_t pages;
  uint16_t width;
  uint16_t height;
};

// clang-format off
// number  colours  pages  width  height
const Mode EGA_MODES[] = {
    {0,      16,      4,     640,   200},  // EGALO
    {1,      16,      2,     640,   350},  // EGAHI
};
// clang-format on

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: driver_to_cpp OUTPUT.cpp\n");
    return 2;
  }
  std::vector<unsigned char> data;
  for (const Mode& mode : EGA_MODES) {
    data.push_back(mode.number);
    data.push_back(mode.colours);
    data.push_back(mode.pages);
    data.push_back(0);  // spare
    tools::append_le16(data, mode.width);
    tools::append_le16(data, mode.height);
  }
  const std::vector<unsigned char> image = tools::make_image(pc::DRIVER_IMAGE_MAGIC, pc::DRIVER_NUMBER_EGA, data);
  return tools::write_image_source(argv[1], "the EGA mode table of driver_to_cpp", "pc/fonts/font_images.h",
                                   "extern \"C\" const unsigned char EGAVGA_driver[]", image)
             ? 0
             : 1;
}
