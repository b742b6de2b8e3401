// The bevelled key cap, pixel by pixel, for every size the programs draw.
#include "shared/key_cap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pc/graphics/bgi.h"
#include "pc/services/program_machine.h"
#include "shared/graphics_start.h"
#include "shared/kit_program.h"
#include "shared/screen_frame.h"

const KitProgram kit_program = {"filer", 1023, 0, true};

namespace {

struct KeySize {
  int16_t w, h;
  int label_dx, label_dy;  // where the label's top-left corner lands
};
const KeySize key_sizes[] = {{35, 35, 13, 18}, {50, 50, 21, 26}, {8, 35, 0, 18}, {43, 70, 17, 36}};

class KeyCap : public testing::Test {
 protected:
  void SetUp() override {
    pc::machine().hardware = pc::HARDWARE_HARNESS;
    start_graphics();
    fill_screen(LIGHTGRAY);
  }
  static uint8_t at(int x, int y) { return pc::machine().pages[0][y][x]; }
  static std::vector<uint8_t> area(int x, int y, int w, int h) {
    std::vector<uint8_t> out;
    for (int py = y - 1; py <= y + h + 1; ++py) {
      for (int px = x - 1; px <= x + w + 1; ++px) out.push_back(at(px, py));
    }
    return out;
  }
};

// What each pixel of a key at least 11 pixels each way should be, worked out
// from the geometry: line work black, bevels by their nearest side, the face.
int expected_colour(int dx, int dy, int w, int h, int face, bool pressed) {
  const int right = w - dx, bottom = h - dy;
  const bool outer = dx == 0 || dy == 0 || right == 0 || bottom == 0;
  const bool inner_sides = (dx == 5 || right == 5) && dy >= 5 && bottom >= 5;
  const bool inner_ends = (dy == 5 || bottom == 5) && dx >= 5 && right >= 5;
  const bool diagonal = (dx == dy || right == dy || dx == bottom || right == bottom) && std::min(dx, right) <= 5 &&
                        std::min(dy, bottom) <= 5;
  if (outer || inner_sides || inner_ends || diagonal) return BLACK;
  if (dx > 5 && right > 5 && dy > 5 && bottom > 5) return face;
  const int light = pressed ? BLACK : WHITE;
  if (dy < 5 && dy < dx && dy < right) return light;
  if (bottom < 5 && bottom < dx && bottom < right) return DARKGRAY;
  if (dx < 5 && dx < dy && dx < bottom) return light;
  return BLACK;  // right bevel
}

TEST_F(KeyCap, BevelsFaceAndLineWorkRaisedAndPressed) {
  for (const KeySize& k : {key_sizes[0], key_sizes[1], key_sizes[3]}) {
    for (const int16_t pressed : {int16_t{0}, int16_t{1}, int16_t{-7}}) {
      for (int face : {WHITE, GREEN, DARKGRAY, BLACK}) {
        fill_screen(LIGHTGRAY);
        draw_key_cap(100, 60, k.w, k.h, face, 0, pressed);
        for (int dy = 0; dy <= k.h; ++dy) {
          for (int dx = 0; dx <= k.w; ++dx) {
            ASSERT_EQ(at(100 + dx, 60 + dy), expected_colour(dx, dy, k.w, k.h, face, pressed != 0))
                << k.w << "x" << k.h << " pressed " << pressed << " face " << face << " at +" << dx << ",+" << dy;
          }
        }
        // Nothing around the key changes.
        for (int dx = -1; dx <= k.w + 1; ++dx) {
          ASSERT_EQ(at(100 + dx, 59), LIGHTGRAY);
          ASSERT_EQ(at(100 + dx, 61 + k.h), LIGHTGRAY);
        }
        for (int dy = 0; dy <= k.h; ++dy) {
          ASSERT_EQ(at(99, 60 + dy), LIGHTGRAY);
          ASSERT_EQ(at(101 + k.w, 60 + dy), LIGHTGRAY);
        }
      }
    }
  }
}

// The upper-left piece of the Enter key: its face rectangle is turned inside
// out, the top diagonals cross, and still five regions are filled.
TEST_F(KeyCap, EightPixelsWideKeepsFiveRegionsAndABlackOutline) {
  // # line work, W white (top, left), K black (right), D dark grey, F face.
  const char* const top[] = {
      "#########", "##WWWWW##", "#W#WWW#K#", "#WW#W#KK#", "#WWW#KKK#", "#WW###KK#",
  };
  const char* const middle = "#WW#F#KK#";
  const char* const bottom[] = {
      "#WW###KK#", "#WWW#KKK#", "#WW#D#KK#", "#W#DDD#K#", "##DDDDD##", "#########",
  };
  std::vector<std::string> rows(top, top + 6);
  for (int i = 6; i < 30; ++i) rows.emplace_back(middle);
  rows.insert(rows.end(), bottom, bottom + 6);

  draw_key_cap(300, 100, 8, 35, GREEN, 0, 0);
  for (int dy = 0; dy <= 35; ++dy) {
    for (int dx = 0; dx <= 8; ++dx) {
      const char c = rows[dy][dx];
      const int want = c == '#' ? BLACK : c == 'W' ? WHITE : c == 'K' ? BLACK : c == 'D' ? DARKGRAY : GREEN;
      ASSERT_EQ(at(300 + dx, 100 + dy), want) << "+" << dx << ",+" << dy;
    }
  }
}

TEST_F(KeyCap, LabelSitsAtTheOffsetOfItsKeySizeAndZeroDrawsNothing) {
  for (const KeySize& k : key_sizes) {
    fill_screen(BLUE);
    draw_key_cap(200, 100, k.w, k.h, WHITE, 0, 0);
    setcolor(BLACK);
    set_default_text_style();
    outtextxy(200 + k.label_dx, 100 + k.label_dy, "M");
    const std::vector<uint8_t> want = area(200, 100, k.w, k.h);

    fill_screen(BLUE);
    const uint32_t texts_before = pc::machine().text_count.load();
    draw_key_cap(200, 100, k.w, k.h, WHITE, 'M', 0);
    EXPECT_EQ(area(200, 100, k.w, k.h), want) << k.w << "x" << k.h;
    EXPECT_EQ(pc::machine().text_count.load(), texts_before + 1);

    // Label 0: no text at all, the face plain.
    fill_screen(BLUE);
    const uint32_t texts_unlabelled = pc::machine().text_count.load();
    draw_key_cap(200, 100, k.w, k.h, YELLOW, 0, 0);
    EXPECT_EQ(pc::machine().text_count.load(), texts_unlabelled);
    if (k.w > 10) {
      EXPECT_EQ(at(200 + k.label_dx + 2, 100 + k.label_dy + 2), YELLOW);
    }
  }
}

TEST_F(KeyCap, NoMagentaIsLeftAndTheStateIsBlackInTheBitmapFont) {
  for (const KeySize& k : key_sizes) {
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
    draw_key_cap(20, 20, k.w, k.h, YELLOW, 'Q', 1);
    for (int y = 0; y < 120; ++y) {
      for (int x = 0; x < 100; ++x) ASSERT_NE(at(x, y), MAGENTA) << x << "," << y;
    }
    EXPECT_EQ(getcolor(), BLACK);
    EXPECT_EQ(textheight("H"), 8);
    EXPECT_EQ(textwidth("H"), 8);
    // The fill style is left solid in the face colour.
    bar(400, 300, 410, 310);
    EXPECT_EQ(at(405, 305), YELLOW);
  }
}

TEST_F(KeyCap, RedrawnOverItselfLeavesNoTraceOfTheOtherState) {
  for (const KeySize& k : key_sizes) {
    fill_screen(LIGHTGRAY);
    draw_key_cap(150, 150, k.w, k.h, WHITE, 'A', 0);
    const std::vector<uint8_t> raised = area(150, 150, k.w, k.h);
    draw_key_cap(150, 150, k.w, k.h, BLACK, 0, 1);
    draw_key_cap(150, 150, k.w, k.h, WHITE, 'A', 0);
    EXPECT_EQ(area(150, 150, k.w, k.h), raised) << k.w << "x" << k.h;

    fill_screen(LIGHTGRAY);
    draw_key_cap(150, 150, k.w, k.h, GREEN, 'A', 1);
    const std::vector<uint8_t> pressed = area(150, 150, k.w, k.h);
    draw_key_cap(150, 150, k.w, k.h, WHITE, 'A', 0);
    draw_key_cap(150, 150, k.w, k.h, GREEN, 'A', 1);
    EXPECT_EQ(area(150, 150, k.w, k.h), pressed) << k.w << "x" << k.h;
  }
}

}  // namespace
