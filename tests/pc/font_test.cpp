// The font module: bitmap glyph coverage and placement, stroked text
// placement, arguments that draw nothing, and the checks of the linked-in
// images.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "pc/fonts/font_images.h"
#include "pc/fonts/font_text.h"
#include "pc/fonts/image_check.h"
#include "pc/fonts/image_format.h"
#include "tests/pc/font_test_plotters.h"

namespace {

using font_test::bytes;
using font_test::InkBox;
using font_test::PixelSet;

// Draws text in the bitmap face at (x, y) and returns the set of pixels that were plotted. Because
// the result is a set, a pixel plotted twice counts once and the order of plotting does not
// matter.
std::set<std::pair<int, int>> bitmap_pixels(const std::string& text, int size, int x, int y) {
  PixelSet drawn;
  pc::font_draw_text(pc::FONT_BITMAP, size, x, y, bytes(text), text.size(), drawn);
  return drawn.pixels;
}

// Returns every pixel of a width by height rectangle whose top-left is (left, top), which is what
// a solid block should draw. A zero width or height gives an empty set.
std::set<std::pair<int, int>> filled_rect(int left, int top, int width, int height) {
  std::set<std::pair<int, int>> pixels;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) pixels.insert({left + column, top + row});
  }
  return pixels;
}

// Every byte in the list must plot at least one pixel, and at size 1 all of them inside the 8 by 8
// cell whose top-left is (0, 0). The list covers 0x21..0x7E, 200..223 and four more bytes. Space
// is kept out of the list and checked on its own to draw nothing.
TEST(BitmapFont, EveryByteTheProgramsDrawHasAGlyphInsideItsCell) {
  std::vector<int> drawn_bytes = {0x9C, 0xAA, 0xDB, 0x60};
  for (int byte = 0x21; byte <= 0x7E; ++byte) drawn_bytes.push_back(byte);
  for (int byte = 200; byte <= 223; ++byte) drawn_bytes.push_back(byte);
  for (int byte : drawn_bytes) {
    const auto pixels = bitmap_pixels(std::string(1, static_cast<char>(byte)), 1, 0, 0);
    EXPECT_FALSE(pixels.empty()) << "byte " << byte;
    for (const auto& p : pixels) {
      EXPECT_TRUE(p.first >= 0 && p.first < 8 && p.second >= 0 && p.second < 8) << "byte " << byte;
    }
  }
  EXPECT_TRUE(bitmap_pixels(" ", 1, 0, 0).empty());
}

// A BlockCase is a text of block glyphs with its size and start, and the one rectangle its pixels
// must fill exactly, with no pixel missing and none extra.
struct BlockCase {
  const char* text;
  int size;
  int x, y;
  int left, top, width, height;  // the one filled rectangle expected
};

// Take the size-3 case: each cell is 8 * 3 = 24 pixels wide, so the second block starts at -5 + 24
// = 19. Together the two fill 48 by 24 from (-5, 7), which shows that pixels at negative x are
// drawn, not dropped.
TEST(BitmapFont, BlockGlyphsScaleIntoSizeBySizeBlocksFromTheTopLeftCorner) {
  // clang-format off
  // text        size  x    y    left top  width height
  const BlockCase cases[] = {
      {"\xDB",     1,  0,   0,   0,   0,   8,    8},   // full block
      {"\xDB",     2,  100, 50,  100, 50,  16,   16},
      {"\xDB\xDB", 3,  -5,  7,   -5,  7,   48,   24},  // second cell right after the first
      {"\xDD",     1,  10,  20,  10,  20,  4,    8},   // left half: bit 7 is the leftmost pixel
      {"\xDF",     2,  0,   0,   0,   0,   16,   8},   // upper half: first row on top
  };
  // clang-format on
  for (const BlockCase& c : cases) {
    // The trace gives the first byte as a number, since the block bytes print as no readable
    // character.
    SCOPED_TRACE(testing::Message() << "byte " << static_cast<int>(static_cast<unsigned char>(c.text[0])) << " size "
                                    << c.size);
    EXPECT_EQ(bitmap_pixels(c.text, c.size, c.x, c.y), filled_rect(c.left, c.top, c.width, c.height));
  }
}

// The bitmap width is 8 * size for each byte, whatever the bytes are. So "abc" is 24 pixels at
// size 1 and 120 at size 5, and the height is 8 * size.
TEST(BitmapFont, CellIsEightPixelsTimesSize) {
  for (int size = 1; size <= 10; ++size) {
    EXPECT_EQ(pc::font_text_width(pc::FONT_BITMAP, size, bytes("abc"), 3), 24 * size);
    EXPECT_EQ(pc::font_text_height(pc::FONT_BITMAP, size), 8 * size);
  }
}

// A full block from INT_MAX - 3 would cover columns INT_MAX - 3 to INT_MAX + 4. Only the four
// columns that exist as int values are expected, so the other four must be dropped rather than
// plotted at wrapped x.
TEST(BitmapFont, PixelsBeyondTheIntRangeAreDropped) {
  EXPECT_EQ(bitmap_pixels("\xDB", 1, INT_MAX - 3, 0), filled_rect(INT_MAX - 3, 0, 4, 8));
}

// The top of "H" is at the text's y and its foot at y + textheight; the ink
// stays between x and x + textwidth (at the smallest sizes a stem may round
// onto the last column).
TEST(StrokedFonts, CapTopAtYAndInkInsideTheTextWidth) {
  // Each font number from FONT_TRIPLEX up to, but not including, FONT_COUNT is taken here as a
  // stroked face, at each size from 1 to 10.
  for (int font = pc::FONT_TRIPLEX; font < pc::FONT_COUNT; ++font) {
    for (int size = 1; size <= 10; ++size) {
      SCOPED_TRACE(testing::Message() << "font " << font << " size " << size);
      InkBox ink;
      pc::font_draw_text(font, size, 40, 30, bytes("H"), 1, ink);
      const int height = pc::font_text_height(font, size);
      const int width = pc::font_text_width(font, size, bytes("H"), 1);
      ASSERT_FALSE(ink.empty());
      EXPECT_EQ(ink.top, 30);
      // The foot lies on row y + height itself, not on row y + height - 1, so the height spans
      // from the cap top to the foot row.
      EXPECT_EQ(ink.bottom, 30 + height);
      EXPECT_GE(ink.left, 40);
      EXPECT_LE(ink.right, 40 + width);
    }
  }
}

// Size 4 is the face's own scale: size 8 doubles every glyph (each glyph's
// width is rounded to whole pixels on its own).
TEST(StrokedFonts, SizeEightIsTwiceSizeFour) {
  // Size 4 must have a height above zero, or a zero height at both sizes would pass the doubling
  // check. Widths are checked for each printable byte within 1 pixel, since each glyph rounds on
  // its own. For example a glyph 7.5 wide at size 4 and 15 wide at size 8 may give 8 and 15.
  for (int font = pc::FONT_TRIPLEX; font < pc::FONT_COUNT; ++font) {
    EXPECT_GT(pc::font_text_height(font, 4), 0);
    EXPECT_NEAR(2 * pc::font_text_height(font, 4), pc::font_text_height(font, 8), 1) << "font " << font;
    for (unsigned char c = 32; c <= 126; ++c) {
      const int width4 = pc::font_text_width(font, 4, &c, 1);
      const int width8 = pc::font_text_width(font, 8, &c, 1);
      EXPECT_NEAR(2 * width4, width8, 1) << "font " << font << " character " << c;
    }
  }
}

// Each glyph starts where the one before it ends.
TEST(StrokedFonts, TextWidthIsWhereTheNextTextStarts) {
  // "He" drawn at 0, then "llo" drawn from the width of "He", must give exactly the pixels of
  // "Hello" drawn at once. So the width has to add up the same advances that drawing moves by.
  for (int font = pc::FONT_TRIPLEX; font < pc::FONT_COUNT; ++font) {
    PixelSet whole;
    PixelSet parts;
    pc::font_draw_text(font, 6, 0, 0, bytes("Hello"), 5, whole);
    pc::font_draw_text(font, 6, 0, 0, bytes("He"), 2, parts);
    pc::font_draw_text(font, 6, pc::font_text_width(font, 6, bytes("He"), 2), 0, bytes("llo"), 3, parts);
    EXPECT_EQ(whole.pixels, parts.pixels) << "font " << font;
  }
}

// Control bytes, 0x7F and the high bytes listed here neither draw nor advance. The last check puts
// such a byte between two 'A's and expects the same width as "AA".
TEST(StrokedFonts, BytesOutsideTheFaceDrawNothingAndTakeNoWidth) {
  const std::string outside = {'\x01', '\x1F', '\x7F', '\x9C', '\xDB', '\xFF'};
  for (int font = pc::FONT_TRIPLEX; font < pc::FONT_COUNT; ++font) {
    PixelSet drawn;
    pc::font_draw_text(font, 4, 0, 0, bytes(outside), outside.size(), drawn);
    EXPECT_TRUE(drawn.pixels.empty()) << "font " << font;
    EXPECT_EQ(pc::font_text_width(font, 4, bytes(outside), outside.size()), 0) << "font " << font;
    EXPECT_EQ(pc::font_text_width(font, 4,
                                  bytes("A\xDB"
                                        "A"),
                                  3),
              pc::font_text_width(font, 4, bytes("AA"), 2));
  }
}

// A BadArguments entry is one call that must draw nothing and measure zero, with a name for the
// failure message.
struct BadArguments {
  const char* name;
  int font;
  int size;
  const unsigned char* text;
  size_t length;
};

// The cases cover sizes outside 1..10, font numbers below zero and from FONT_COUNT up, a zero
// length, and a null text with a non-zero length, which must not be read.
TEST(FontArguments, OutOfRangeArgumentsGiveNoPixelsAndNoWidth) {
  const unsigned char* text = bytes("Text");
  // clang-format off
  // name                 font                 size  text     length
  const BadArguments cases[] = {
      {"size 0",            pc::FONT_TRIPLEX,    0,    text,    4},
      {"size -1",           pc::FONT_BITMAP,     -1,   text,    4},
      {"size 11",           pc::FONT_SMALL,      11,   text,    4},
      {"font -1",           -1,                  4,    text,    4},
      {"font 5",            pc::FONT_COUNT,      4,    text,    4},
      {"font far out",      INT_MAX,             4,    text,    4},
      {"empty text",        pc::FONT_BITMAP,     1,    text,    0},
      {"null text",         pc::FONT_GOTHIC,     4,    nullptr, 4},
  };
  // clang-format on
  for (const BadArguments& c : cases) {
    PixelSet drawn;
    pc::font_draw_text(c.font, c.size, 0, 0, c.text, c.length, drawn);
    EXPECT_TRUE(drawn.pixels.empty()) << c.name;
    EXPECT_EQ(pc::font_text_width(c.font, c.size, c.text, c.length), 0) << c.name;
  }
  // The height function takes no text, so only an unknown font and size 0 are checked, and each
  // gives 0.
  EXPECT_EQ(pc::font_text_height(pc::FONT_COUNT, 4), 0);
  EXPECT_EQ(pc::font_text_height(pc::FONT_SMALL, 0), 0);
}

// Images ------------------------------------------------------------------

std::vector<unsigned char> copy_image(const unsigned char* image) {
  // The header holds the data length as a little-endian 32-bit number at offset 8, so the image is
  // IMAGE_HEADER_SIZE plus that many bytes. The copy lets a test damage an image without touching
  // the linked-in one.
  const size_t length = pc::IMAGE_HEADER_SIZE + pc::read_le32(image + 8);
  return std::vector<unsigned char>(image, image + length);
}

// Writes the low width bytes of value at offset, least significant first. For example value 2 with
// width 2 writes 02 00.
void put_le(std::vector<unsigned char>& image, size_t offset, uint32_t value, size_t width) {
  for (size_t i = 0; i < width; ++i) image[offset + i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
}

// Writes a checksum that matches the damaged header and data, so that only
// the other checks can catch the damage.
void reseal(std::vector<unsigned char>& image) {
  // image_checksum is computed with the length that offset 8 holds at that moment, and the result
  // is stored little-endian at offset 12. So a damage that shortens the length and then reseals
  // gets a checksum that fits the shorter length.
  put_le(image, 12, pc::image_checksum(image.data(), pc::read_le32(image.data() + 8)), 4);
}

using Image = std::vector<unsigned char>;

// A Damage is a named change made to a copy of an image, and each one must make the checks refuse
// it. Entries that call reseal leave a matching checksum, so only the header checks can catch
// them. The rest also leave the stored checksum wrong.
struct Damage {
  const char* name;
  void (*apply)(Image& image);
};

// clang-format off
// name                                   damage
const Damage DAMAGES[] = {
    {"middle data byte flipped",          [](Image& i) { i[(pc::IMAGE_HEADER_SIZE + i.size()) / 2] ^= 0x10; }},
    {"last data byte flipped",            [](Image& i) { i.back() ^= 0x01; }},
    {"checksum byte flipped",             [](Image& i) { i[13] ^= 0x80; }},
    {"wrong magic",                       [](Image& i) { i[0] = 'X'; reseal(i); }},
    {"other format version",              [](Image& i) { put_le(i, 4, 2, 2); reseal(i); }},
    {"number out of range",               [](Image& i) { put_le(i, 6, 5, 2); reseal(i); }},
    {"truncated length",                  [](Image& i) { put_le(i, 8, pc::read_le32(&i[8]) - 2, 4); }},
    {"truncated length, checksum to fit", [](Image& i) { put_le(i, 8, pc::read_le32(&i[8]) - 2, 4); reseal(i); }},
    {"length beyond any image",           [](Image& i) { put_le(i, 8, 0x7FFFFFFF, 4); }},
};
// clang-format on

struct LinkedFont {
  const char* name;
  const unsigned char* image;
  int number;
};

// Each linked-in font image is listed with the number check_font_image must return for it, the
// bitmap image included.
const LinkedFont LINKED_FONTS[] = {
    {"bitmap_font_image", pc::bitmap_font_image, pc::FONT_BITMAP},
    {"triplex_font", triplex_font, pc::FONT_TRIPLEX},
    {"small_font", small_font, pc::FONT_SMALL},
    {"sansserif_font", sansserif_font, pc::FONT_SANS_SERIF},
    {"gothic_font", gothic_font, pc::FONT_GOTHIC},
};

// An intact font image gives its own font number. The driver check only answers true or false.
TEST(FontImages, LinkedInImagesGiveTheirFontNumber) {
  for (const LinkedFont& font : LINKED_FONTS) EXPECT_EQ(pc::check_font_image(font.image), font.number) << font.name;
  EXPECT_TRUE(pc::check_driver_image(EGAVGA_driver));
}

// Every damage is applied to a fresh copy of every font image, so one damage never adds to
// another.
TEST(FontImages, DamagedImagesAreRefused) {
  for (const LinkedFont& font : LINKED_FONTS) {
    for (const Damage& damage : DAMAGES) {
      std::vector<unsigned char> image = copy_image(font.image);
      damage.apply(image);
      EXPECT_EQ(pc::check_font_image(image.data()), pc::IMAGE_DAMAGED) << font.name << ": " << damage.name;
    }
  }
  // The same damages, made to copies of the driver image, must each make check_driver_image return
  // false.
  for (const Damage& damage : DAMAGES) {
    std::vector<unsigned char> image = copy_image(EGAVGA_driver);
    damage.apply(image);
    // The driver number is not limited to font numbers: any other than EGA's is wrong.
    EXPECT_FALSE(pc::check_driver_image(image.data())) << "EGAVGA_driver: " << damage.name;
  }
}

// Each check refuses an image of the other kind, and also refuses a null pointer.
TEST(FontImages, ImagesOfTheOtherKindAndNullAreRefused) {
  EXPECT_EQ(pc::check_font_image(EGAVGA_driver), pc::IMAGE_DAMAGED);
  EXPECT_FALSE(pc::check_driver_image(triplex_font));
  EXPECT_EQ(pc::check_font_image(nullptr), pc::IMAGE_DAMAGED);
  EXPECT_FALSE(pc::check_driver_image(nullptr));
}

}  // namespace
