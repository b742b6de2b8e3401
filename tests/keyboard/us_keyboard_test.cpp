// The on-screen keyboard of a machine with the US keyboard: its own keys
// where they lie, their legends, and every key code lit and restored.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "keyboard/on_screen_keyboard.h"
#include "pc/graphics/bgi.h"
#include "pc/services/program_machine.h"
#include "shared/graphics_start.h"
#include "shared/key_codes.h"
#include "shared/kit_program.h"
#include "tests/keyboard/keyboard_pictures.h"
#include "tests/keyboard/logged_texts.h"

const KitProgram kit_program = {"filer", 1023, 0, true};

namespace {

constexpr int16_t X0 = 0, Y0 = -20;

using Page = std::vector<uint8_t>;

class UsKeyboard : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    pc::machine().hardware = pc::HARDWARE_HARNESS;
    pc::machine().keyboard = pc::KEYBOARD_US;
    start_graphics();
    draw_keyboard(X0, Y0);
    fresh_ = new Page(page());
  }
  static void TearDownTestSuite() { delete fresh_; }
  void SetUp() override {
    setactivepage(0);
    std::memcpy(pc::machine().pages[0], fresh_->data(), fresh_->size());
  }
  static Page page() {
    const uint8_t* first = &pc::machine().pages[0][0][0];
    return Page(first, first + sizeof pc::machine().pages[0]);
  }
  static uint8_t key_at(int x, int y) { return pc::machine().pages[0][Y0 + y][X0 + x]; }
  static std::vector<Text> texts_since(uint32_t mark) { return texts_logged_since(mark, X0, Y0); }
  static Page* fresh_;
};
Page* UsKeyboard::fresh_ = nullptr;

// The keys where the US keyboard differs, each with its face colour inside
// and its outline; the panel where the UK keyboard has keys the US lacks.
TEST_F(UsKeyboard, NoKeyLeftOfZAWideShiftAndTheBackslashKeyAboveAOneRowEnter) {
  struct Key {
    const char* name;
    int x, y, w, h, colour;
  };
  const Key keys[] = {
      {"left Shift", 20, 200, 78, 35, DARKGRAY},   {"Z", 98, 200, 35, 35, WHITE},
      {"backslash", 494, 130, 52, 35, WHITE},      {"Enter", 467, 165, 79, 35, DARKGRAY},
      {"apostrophe", 432, 165, 35, 35, WHITE},     {"backquote", 20, 95, 35, 35, WHITE},
      {"right Shift", 449, 200, 97, 35, DARKGRAY},
  };
  for (const Key& k : keys) {
    EXPECT_EQ(key_at(k.x + k.w / 2, k.y + 6), k.colour) << k.name;
    EXPECT_EQ(key_at(k.x + k.w / 2, k.y + 2), WHITE) << k.name << " raised";
    for (const auto& corner : {std::pair<int, int>{k.x, k.y}, {k.x + k.w, k.y + k.h}}) {
      EXPECT_EQ(key_at(corner.first, corner.second), BLACK) << k.name;
    }
  }
  // Where the UK keyboard has its backslash key, the wide Shift's face.
  EXPECT_EQ(key_at(75, 217), DARKGRAY);
}

TEST_F(UsKeyboard, LitKeysShowTheUsLegends) {
  struct Case {
    int code;
    std::vector<Text> texts;
  };
  const std::vector<Case> cases = {
      {'`', {{"`", 33, 113}, {"~", 34, 103}}},
      {'2', {{"2", 103, 113}, {"@", 104, 103}}},
      {'3', {{"3", 138, 113}, {"#", 139, 103}}},
      {'\'', {{"'", 445, 183}, {"\"", 444, 173}}},
      {'\\', {{"\\", 516, 148}, {"|", 515, 138}}},
      {KEY_ENTER, {{"|", 522, 174}, {"-", 520, 178}, {"-", 515, 178}, {"<", 515, 178}}},
      {KEY_LEFT_SHIFT, {{"^", 37, 212}, {"|", 37, 215}}},
      {'#', {}},
  };
  for (const Case& c : cases) {
    SetUp();
    const uint32_t mark = pc::machine().text_count.load();
    highlight_key(X0, Y0, static_cast<uint8_t>(c.code), GREEN, 1);
    EXPECT_EQ(texts_since(mark), c.texts) << "code " << c.code;
  }
}

// Every code 0-255 lit changes only the caps the US picture gives it, which
// key_caps gives too, and restored in the picture's idle colour (which
// key_idle_colour gives too) gives back the fresh picture: 69 codes have a
// key (the UK keyboard's 70 without "#").
TEST_F(UsKeyboard, EveryCodeLitWithinItsCapsAndRestoredLeavesTheFreshKeyboard) {
  const std::map<int, PictureKey> picture = keyboard_picture(pc::KEYBOARD_US);
  int codes_with_keys = 0;
  for (int code = 0; code <= 255; ++code) {
    SetUp();
    const uint8_t c = static_cast<uint8_t>(code);
    highlight_key(X0, Y0, c, GREEN, 1);
    const Page lit = page();
    const auto key = picture.find(code);
    const std::vector<PictureCap> caps = key != picture.end() ? key->second.caps : std::vector<PictureCap>{};
    CapPlace given[MAX_CODE_CAPS];
    std::vector<PictureCap> answer;
    for (int k = 0; k < key_caps(c, given); ++k)
      answer.push_back({given[k].x, given[k].y, given[k].width, given[k].height});
    std::sort(answer.begin(), answer.end());
    ASSERT_EQ(answer, caps) << "code " << code;
    codes_with_keys += caps.empty() ? 0 : 1;
    for (size_t i = 0; i < lit.size(); ++i) {
      if (lit[i] == (*fresh_)[i]) continue;
      const int x = static_cast<int>(i % pc::PAGE_WIDTH) - X0, y = static_cast<int>(i / pc::PAGE_WIDTH) - Y0;
      bool inside = false;
      for (const PictureCap& p : caps) {
        inside = inside || (x >= p.x && x <= p.x + p.width && y >= p.y && y <= p.y + p.height);
      }
      ASSERT_TRUE(inside) << "code " << code << " changes " << x << "," << y;
    }
    if (caps.empty()) continue;
    EXPECT_EQ(key_idle_colour(c), key->second.idle_colour) << "code " << code;
    highlight_key(X0, Y0, c, key->second.idle_colour, 0);
    ASSERT_TRUE(page() == *fresh_) << "code " << code;
  }
  EXPECT_EQ(codes_with_keys, 69);
}

}  // namespace
