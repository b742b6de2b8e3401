// Drawing on the machine's pages: lines, rectangles, bars, clipping, flood
// fills, pages, images and the start-up defaults.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "pc/graphics/bgi.h"
#include "pc/graphics/state.h"
#include "pc/services/program_machine.h"

namespace {

using Pixel = std::pair<int, int>;

class Graphics : public testing::Test {
 protected:
  void SetUp() override {
    // A harness machine: no display is started.
    pc::machine().hardware = pc::HARDWARE_HARNESS;
    int driver = EGA;
    int mode = EGAHI;
    initgraph(&driver, &mode, "");
    ASSERT_EQ(graphresult(), grOk);
  }

  static uint8_t at(int page, int x, int y) { return pc::machine().pages[page][y][x]; }

  // Every pixel of the page that differs from colour 0.
  static std::set<Pixel> drawn(int page = 0) {
    std::set<Pixel> out;
    for (int y = 0; y < pc::PAGE_HEIGHT; ++y)
      for (int x = 0; x < pc::PAGE_WIDTH; ++x)
        if (at(page, x, y) != 0) out.insert({x, y});
    return out;
  }

  static int count_colour(int page, int colour) {
    int n = 0;
    for (int y = 0; y < pc::PAGE_HEIGHT; ++y)
      for (int x = 0; x < pc::PAGE_WIDTH; ++x) n += at(page, x, y) == colour;
    return n;
  }
};

struct LineCase {
  int x0, y0, x1, y1;
};

// clang-format off
const LineCase line_cases[] = {
  //  x0   y0   x1   y1      octant or shape
  {100, 100, 140, 110},   // shallow, right and down
  {100, 100, 110, 140},   // steep, right and down
  {100, 100,  90, 140},   // steep, left and down
  {100, 100,  60, 110},   // shallow, left and down
  {100, 100,  60,  90},   // shallow, left and up
  {100, 100,  90,  60},   // steep, left and up
  {100, 100, 110,  60},   // steep, right and up
  {100, 100, 140,  90},   // shallow, right and up
  {100, 100, 150, 100},   // horizontal
  {100, 100, 100, 150},   // vertical
  {100, 100, 130, 130},   // diagonal
  {100, 100, 100, 100},   // a single point
};
// clang-format on

TEST_F(Graphics, LinesInEveryOctantAreOnePixelWideWithBothEndPoints) {
  for (const LineCase& c : line_cases) {
    cleardevice();
    setcolor(YELLOW);
    line(c.x0, c.y0, c.x1, c.y1);
    const std::set<Pixel> px = drawn();
    const int dx = std::abs(c.x1 - c.x0), dy = std::abs(c.y1 - c.y0);
    SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1);
    EXPECT_TRUE(px.count({c.x0, c.y0}) && px.count({c.x1, c.y1}));
    EXPECT_EQ(px.size(), static_cast<size_t>(std::max(dx, dy) + 1));
    for (const Pixel& p : px) {
      EXPECT_EQ(at(0, p.first, p.second), YELLOW);
      // Within half a pixel of the ideal line along the minor axis.
      if (dx >= dy && dx > 0) {
        const double ideal = c.y0 + double(c.y1 - c.y0) * (p.first - c.x0) / (c.x1 - c.x0);
        EXPECT_LE(std::abs(p.second - ideal), 0.5) << p.first << "," << p.second;
      } else if (dy > 0) {
        const double ideal = c.x0 + double(c.x1 - c.x0) * (p.second - c.y0) / (c.y1 - c.y0);
        EXPECT_LE(std::abs(p.first - ideal), 0.5) << p.first << "," << p.second;
      }
    }
  }
}

TEST_F(Graphics, MovetoLinetoDrawsFromTheCurrentPositionAndMovesIt) {
  setcolor(GREEN);
  moveto(10, 10);
  lineto(20, 10);
  lineto(20, 20);
  EXPECT_EQ(drawn().size(), 21u);
  EXPECT_EQ(at(0, 20, 20), GREEN);
}

TEST_F(Graphics, RectangleIsTheOutlineOnly) {
  setcolor(MAGENTA);
  rectangle(10, 20, 30, 25);
  EXPECT_EQ(drawn().size(), static_cast<size_t>(2 * 21 + 2 * 4));
  EXPECT_EQ(at(0, 10, 20), MAGENTA);
  EXPECT_EQ(at(0, 30, 25), MAGENTA);
  EXPECT_EQ(at(0, 20, 22), BLACK);
}

TEST_F(Graphics, BarFillsBothCornersWithNoOutline) {
  setcolor(YELLOW);
  setfillstyle(SOLID_FILL, RED);
  bar(30, 40, 10, 20);  // corners given the other way round
  EXPECT_EQ(count_colour(0, 4), 21 * 21);
  EXPECT_EQ(at(0, 10, 20), RED);
  EXPECT_EQ(at(0, 30, 40), RED);
  EXPECT_EQ(at(0, 9, 20), BLACK);
  EXPECT_EQ(at(0, 31, 40), BLACK);
  EXPECT_EQ(count_colour(0, 14), 0);
}

TEST_F(Graphics, DrawingIsClippedAtEveryEdgeAndNeverReachesTheOtherPage) {
  std::memset(pc::machine().pages[1], 9, sizeof pc::machine().pages[1]);
  setfillstyle(SOLID_FILL, CYAN);
  bar(-32767, -32767, 32767, 32767);
  EXPECT_EQ(count_colour(0, 3), pc::PAGE_WIDTH * pc::PAGE_HEIGHT);
  cleardevice();
  setcolor(LIGHTGRAY);
  line(-32767, -32767, 32767, 32767);
  EXPECT_EQ(drawn().size(), 350u);  // the diagonal through the screen
  rectangle(-10, -10, 649, 359);    // entirely outside
  putpixel(640, 0, 7);
  putpixel(0, 350, 7);
  putpixel(-1, -1, 7);
  EXPECT_EQ(drawn().size(), 350u);
  line(-5, 100, 700, 100);
  line(320, -40000, 320, 40000);  // wraps to 16 bits like the PC
  EXPECT_EQ(at(0, 0, 100), LIGHTGRAY);
  EXPECT_EQ(at(0, 639, 100), LIGHTGRAY);
  EXPECT_EQ(count_colour(1, 9), pc::PAGE_WIDTH * pc::PAGE_HEIGHT);
  EXPECT_EQ(getpixel(-1, 5), 0u);
  EXPECT_EQ(getpixel(639, 349), 0u);
}

TEST_F(Graphics, FloodFillStopsAtOnePixelDiagonals) {
  // A diamond drawn with one-pixel diagonals: a fill that stepped diagonally
  // would leak through every step of them.
  setcolor(MAGENTA);
  moveto(100, 50);
  lineto(150, 100);
  lineto(100, 150);
  lineto(50, 100);
  lineto(100, 50);
  setfillstyle(SOLID_FILL, GREEN);
  floodfill(100, 100, 5);
  EXPECT_EQ(at(0, 100, 100), GREEN);
  EXPECT_EQ(at(0, 100, 52), GREEN);
  EXPECT_EQ(at(0, 60, 60), BLACK);  // outside stays untouched
  EXPECT_EQ(at(0, 0, 0), BLACK);
  int inside = 0;
  for (int y = 51; y < 150; ++y) {
    const int half = 50 - std::abs(y - 100);
    for (int x = 100 - half + 1; x < 100 + half; ++x) inside += at(0, x, y) == 2;
  }
  EXPECT_EQ(inside, count_colour(0, 2));
}

TEST_F(Graphics, FloodFillPaintsThroughPixelsAlreadyOfTheFillColour) {
  setcolor(WHITE);
  rectangle(5, 5, 35, 25);
  setfillstyle(SOLID_FILL, DARKGRAY);
  bar(15, 6, 17, 24);  // a wall of the fill colour across the whole region
  setfillstyle(SOLID_FILL, BLUE);
  bar(21, 10, 30, 20);
  setfillstyle(SOLID_FILL, DARKGRAY);
  floodfill(10, 15, 15);
  EXPECT_EQ(count_colour(0, 8), 29 * 19);
  EXPECT_EQ(at(0, 36, 15), BLACK);
}

TEST_F(Graphics, FloodFillFromABorderPixelOrOffScreenPaintsNothing) {
  setcolor(MAGENTA);
  rectangle(10, 10, 20, 20);
  setfillstyle(SOLID_FILL, GREEN);
  floodfill(10, 15, 5);
  floodfill(-1, 15, 5);
  floodfill(700, 15, 5);
  EXPECT_EQ(count_colour(0, 2), 0);
}

TEST_F(Graphics, FloodFillOfTheWholeScreenNeedsNoDeepStack) {
  setcolor(MAGENTA);
  for (int x = 1; x < 640; x += 2) line(x, 1, x, 349 - (x % 4 == 1 ? 0 : 1));  // a long meander
  setfillstyle(SOLID_FILL, BROWN);
  floodfill(0, 0, 5);
  EXPECT_EQ(count_colour(0, 6) + count_colour(0, 5), pc::PAGE_WIDTH * pc::PAGE_HEIGHT);
}

// A field of scattered border pixels, some already of the fill colour,
// makes regions of every shape: the fill must paint exactly the pixels a
// plain 4-connected search reaches from the seed.
TEST_F(Graphics, FloodFillPaintsExactlyTheFourConnectedRegion) {
  uint32_t state = 12345;
  auto next = [&state] { return state = state * 1103515245u + 12345u, (state >> 16) & 0x7FFF; };
  for (int y = 0; y < pc::PAGE_HEIGHT; ++y) {
    for (int x = 0; x < pc::PAGE_WIDTH; ++x) {
      const unsigned r = next() % 100;
      putpixel(x, y, r < 30 ? 5 : r < 37 ? 2 : 0);
    }
  }
  putpixel(320, 175, 0);
  std::vector<uint8_t> reach(static_cast<size_t>(pc::PAGE_WIDTH) * pc::PAGE_HEIGHT, 0);
  std::vector<std::pair<int, int>> todo = {{320, 175}};
  reach[175 * pc::PAGE_WIDTH + 320] = 1;
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    const std::pair<int, int> near[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
    for (const auto& [nx, ny] : near) {
      if (!pc::on_screen(nx, ny) || at(0, nx, ny) == 5 || reach[ny * pc::PAGE_WIDTH + nx]) continue;
      reach[ny * pc::PAGE_WIDTH + nx] = 1;
      todo.emplace_back(nx, ny);
    }
  }
  std::vector<uint8_t> want(static_cast<size_t>(pc::PAGE_WIDTH) * pc::PAGE_HEIGHT);
  int reached = 0;
  for (int i = 0; i < pc::PAGE_WIDTH * pc::PAGE_HEIGHT; ++i) {
    want[i] = reach[i] ? 2 : at(0, i % pc::PAGE_WIDTH, i / pc::PAGE_WIDTH);
    reached += reach[i];
  }
  ASSERT_GT(reached, 1000);  // the seed's region is large and winding
  setfillstyle(SOLID_FILL, GREEN);
  floodfill(320, 175, 5);
  for (int i = 0; i < pc::PAGE_WIDTH * pc::PAGE_HEIGHT; ++i) {
    ASSERT_EQ(at(0, i % pc::PAGE_WIDTH, i / pc::PAGE_WIDTH), want[i])
        << i % pc::PAGE_WIDTH << "," << i / pc::PAGE_WIDTH;
  }
}

TEST_F(Graphics, DrawingOnTheHiddenPageLeavesTheShownOneAlone) {
  setvisualpage(0);
  setactivepage(1);
  setfillstyle(SOLID_FILL, LIGHTRED);
  bar(0, 0, 100, 100);
  EXPECT_EQ(count_colour(0, 12), 0);
  EXPECT_EQ(count_colour(1, 12), 101 * 101);
  EXPECT_EQ(getpixel(50, 50), 12u);
  setvisualpage(1);
  EXPECT_EQ(pc::machine().visual_page.load(), 1u);
  setactivepage(2);  // no such page: the active page stays
  EXPECT_EQ(getpixel(50, 50), 12u);
}

TEST_F(Graphics, ImagesRoundTripBetweenPagesAndClipWhenPut) {
  for (int x = 0; x < 101; ++x) {
    setcolor(x % 16);
    line(10 + x, 45, 10 + x, 275);
  }
  const unsigned size = imagesize(10, 45, 110, 275);
  ASSERT_GT(size, 101u * 231u);
  ASSERT_LT(size, 0xFFFFu);
  std::vector<unsigned char> buffer(size);
  getimage(10, 45, 110, 275, buffer.data());
  setactivepage(1);
  putimage(10, 45, buffer.data(), COPY_PUT);
  for (int x = 0; x < 101; ++x) EXPECT_EQ(at(1, 10 + x, 100), x % 16);
  putimage(600, 300, buffer.data(), COPY_PUT);  // reaches beyond the corner
  EXPECT_EQ(at(1, 639, 349), 39 % 16);
  EXPECT_EQ(imagesize(0, 0, 639, 349), 0xFFFFu);

  // Taken across the screen's corner, the part off the screen reads 0.
  setactivepage(0);
  setfillstyle(SOLID_FILL, LIGHTBLUE);
  bar(630, 340, 639, 349);
  std::vector<unsigned char> corner(imagesize(635, 345, 644, 354));
  getimage(635, 345, 644, 354, corner.data());
  setactivepage(1);
  putimage(100, 100, corner.data(), COPY_PUT);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) EXPECT_EQ(at(1, 100 + x, 100 + y), x < 5 && y < 5 ? 9 : 0) << x << "," << y;
  }
}

TEST_F(Graphics, PutimageRefusesABufferThatGetimageDidNotFill) {
  std::vector<unsigned char> junk(64, 0xEE);
  putimage(0, 0, junk.data(), COPY_PUT);
  EXPECT_EQ(graphresult(), grError);
  EXPECT_TRUE(drawn().empty());
  putimage(0, 0, nullptr, COPY_PUT);
  EXPECT_EQ(graphresult(), grError);
}

TEST_F(Graphics, SetgraphmodeClearsBothPagesAndRestoresDefaults) {
  setcolor(CYAN);
  setfillstyle(SOLID_FILL, RED);
  setactivepage(1);
  bar(0, 0, 10, 10);
  setvisualpage(1);
  setgraphmode(EGAHI);
  EXPECT_EQ(getcolor(), 15);
  EXPECT_EQ(pc::machine().visual_page.load(), 0u);
  EXPECT_TRUE(drawn(0).empty());
  EXPECT_TRUE(drawn(1).empty());
  bar(0, 0, 0, 0);  // solid fill in white, on page 0
  EXPECT_EQ(at(0, 0, 0), WHITE);
  EXPECT_EQ(pc::machine().video_mode.load(), pc::VIDEO_GRAPHICS);
  restorecrtmode();
  EXPECT_EQ(pc::machine().video_mode.load(), pc::VIDEO_TEXT);
}

TEST_F(Graphics, BadArgumentsAreRefusedWithTheirCodes) {
  settextstyle(9, HORIZ_DIR, 1);
  EXPECT_EQ(graphresult(), grInvalidFontNum);
  settextstyle(-1, HORIZ_DIR, 1);
  EXPECT_EQ(graphresult(), grInvalidFontNum);
  int driver = 7, mode = 0;
  initgraph(&driver, &mode, nullptr);
  EXPECT_EQ(graphresult(), grInvalidMode);
  setfillstyle(99, 2);
  EXPECT_EQ(graphresult(), grError);
  EXPECT_EQ(graphresult(), grOk);  // reading the result resets it
}

TEST_F(Graphics, BadTextIsDrawnSafelyOrNotAtAll) {
  registerbgifont(small_font);
  const uint32_t logged = pc::machine().text_count.load();
  outtextxy(10, 10, nullptr);
  EXPECT_EQ(textwidth(nullptr), 0);
  EXPECT_TRUE(drawn().empty());
  EXPECT_EQ(pc::machine().text_count.load(), logged);

  // Far longer than any screen line: clipped on the page, cut in the log.
  const std::string long_text(5000, 'W');
  settextstyle(SMALL_FONT, HORIZ_DIR, 6);
  outtextxy(600, 340, long_text.c_str());
  outtextxy(-32767, 32767, long_text.c_str());
  const pc::TextDrawEntry& e = pc::machine().texts[(pc::machine().text_count.load() - 1) % pc::TEXT_LOG_SIZE];
  EXPECT_EQ(e.length, pc::TEXT_BYTES);
  EXPECT_FALSE(drawn().empty());

  // Sizes outside 1 to 10 are held at the nearest end.
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 0);
  EXPECT_EQ(textheight("H"), 8);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 99);
  EXPECT_EQ(textheight("H"), 80);
  EXPECT_EQ(textwidth("AB"), 160);
}

TEST_F(Graphics, AStrokedFontNotRegisteredFallsBackToTheBitmapFont) {
  pc::graphics().fonts_registered = 0;
  settextstyle(GOTHIC_FONT, HORIZ_DIR, 4);
  EXPECT_EQ(graphresult(), grFontNotFound);
  EXPECT_EQ(textheight("H"), 32);  // the 8x8 font at size 4
  EXPECT_LT(registerbgifont("not a font image, 32 bytes long...."), 0);
  EXPECT_EQ(graphresult(), grInvalidFont);
  EXPECT_EQ(registerbgifont(gothic_font), GOTHIC_FONT);
  settextstyle(GOTHIC_FONT, HORIZ_DIR, 4);
  EXPECT_EQ(graphresult(), grOk);
}

}  // namespace
