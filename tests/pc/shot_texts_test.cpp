// The texts a screenshot lists: drawn on the visual page since it was last
// wholly covered, in drawing order, each marked intact or not.
#include "pc/harness/shot_texts.h"

#include <gtest/gtest.h>

#include "pc/graphics/bgi.h"
#include "pc/services/program_machine.h"
#include "tests/support/json.h"

namespace {

using test_support::Json;
using test_support::parse_json;

Json shot() { return parse_json(pc::harness::shot_texts_json(pc::machine())); }

class ShotTexts : public testing::Test {
 protected:
  void SetUp() override {
    pc::machine().hardware = pc::HARDWARE_HARNESS;
    registerbgidriver(EGAVGA_driver);
    registerbgifont(small_font);
    int driver = EGA, mode = EGAHI;
    initgraph(&driver, &mode, "");
    ASSERT_EQ(graphresult(), grOk);
  }
};

TEST_F(ShotTexts, ListsTheTextsSinceTheLastWholePageDrawInOrder) {
  setcolor(YELLOW);
  outtextxy(5, 5, "gone");
  setfillstyle(SOLID_FILL, BLUE);
  bar(-10, -10, 700, 400);  // covers the page: what came before is gone
  settextstyle(SMALL_FONT, HORIZ_DIR, 6);
  outtextxy(20, 50, "first");
  setcolor(WHITE);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  outtextxy(20, 335, "\x9C\xDB second");
  setactivepage(1);
  outtextxy(0, 0, "hidden page");
  const Json s = shot();
  EXPECT_EQ(s["visual_page"].integer(), 0);
  ASSERT_EQ(s["texts"].size(), 2u);
  EXPECT_EQ(s["texts"][0]["text"].text, "first");
  EXPECT_EQ(s["texts"][0]["font"].integer(), 2);
  EXPECT_EQ(s["texts"][0]["size"].integer(), 6);
  EXPECT_EQ(s["texts"][0]["colour"].integer(), 14);
  EXPECT_EQ(s["texts"][1]["text"].text, "\x9C\xDB second");
  EXPECT_EQ(s["texts"][1]["x"].integer(), 20);
  EXPECT_EQ(s["texts"][1]["y"].integer(), 335);
  EXPECT_TRUE(s["texts"][0]["intact"].boolean);
  EXPECT_TRUE(s["texts"][1]["intact"].boolean);
}

TEST_F(ShotTexts, ATextPartlyPaintedOverIsNotIntact) {
  setcolor(YELLOW);
  outtextxy(20, 100, "HHHH");
  outtextxy(20, 120, "kept");
  setfillstyle(SOLID_FILL, BLUE);
  bar(20, 100, 27, 107);  // paints over the first character cell
  const Json s = shot();
  ASSERT_EQ(s["texts"].size(), 2u);
  EXPECT_FALSE(s["texts"][0]["intact"].boolean);
  EXPECT_TRUE(s["texts"][1]["intact"].boolean);
  setcolor(CYAN);
  outtextxy(20, 120, "kept");  // the same text again in another colour
  EXPECT_FALSE(shot()["texts"][1]["intact"].boolean);
  EXPECT_TRUE(shot()["texts"][2]["intact"].boolean);
}

TEST_F(ShotTexts, TheShownPageDecides) {
  setactivepage(1);
  cleardevice();
  setcolor(LIGHTRED);
  outtextxy(1, 2, "on page one");
  setvisualpage(1);
  const Json s = shot();
  EXPECT_EQ(s["visual_page"].integer(), 1);
  ASSERT_EQ(s["texts"].size(), 1u);
  EXPECT_EQ(s["texts"][0]["page"].integer(), 1);
}

}  // namespace
