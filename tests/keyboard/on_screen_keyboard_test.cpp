// The on-screen keyboard on a harness machine: its geometry, the idle
// picture, the strips, and every key code lit and restored.
#include "keyboard/on_screen_keyboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "keyboard/keyboard_strips.h"
#include "pc/graphics/bgi.h"
#include "pc/services/program_machine.h"
#include "shared/graphics_start.h"
#include "shared/key_codes.h"
#include "shared/kit_program.h"
#include "shared/name_tables.h"
#include "shared/prompt.h"
#include "shared/screen_frame.h"
#include "tests/keyboard/keyboard_pictures.h"
#include "tests/keyboard/logged_texts.h"

const KitProgram kit_program = {"filer", 1023, 0, true};

namespace {

// The keyboard's origin on the screen; picture coordinates add to it, so the function row at
// picture y 50 lands on screen row 30, and the space bar, from 235 and 35 high, ends on screen row
// 250.
constexpr int16_t X0 = 0, Y0 = -20;

using Page = std::vector<uint8_t>;

// A cap's rectangle counts both edges, so it covers w + 1 columns and h + 1 rows; the checks below
// use <= at both ends.
struct Rect {
  int x, y, w, h;  // relative to the origin, outer rectangle inclusive
};

// The keyboard is drawn once for the whole suite, and page 0 is kept as the reference image; each
// test, and each case of the looping tests, puts that image back before lighting a key.
class OnScreenKeyboard : public testing::Test {
 protected:
  // Selects the harness hardware before graphics start and fills the name tables before drawing
  // the keyboard at the origin; the copy of page 0 taken last is what every comparison treats as
  // the idle keyboard.
  static void SetUpTestSuite() {
    pc::machine().hardware = pc::HARDWARE_HARNESS;
    start_graphics();
    fill_name_tables(colour_names, key_rows);
    draw_keyboard(X0, Y0);
    fresh_ = new Page(page(0));
  }
  static void TearDownTestSuite() { delete fresh_; }
  // Makes page 0 the active page and overwrites it with the reference image, so nothing a previous
  // case drew carries over; the loops below call this directly.
  void SetUp() override {
    setactivepage(0);
    std::memcpy(pc::machine().pages[0], fresh_->data(), fresh_->size());
  }
  // Copies a whole page row by row, so pixel (x, y) sits at index y * PAGE_WIDTH + x.
  static Page page(int p) {
    const uint8_t* first = &pc::machine().pages[p][0][0];
    return Page(first, first + static_cast<ptrdiff_t>(pc::PAGE_WIDTH) * pc::PAGE_HEIGHT);
  }
  // Reads page 0 directly in [y][x] order, whatever page is active.
  static uint8_t at(int x, int y) { return pc::machine().pages[0][y][x]; }
  // Relative to the origin.
  static uint8_t key_at(int x, int y) { return at(X0 + x, Y0 + y); }
  // The log's current count; entries logged after this call start at this index.
  static uint32_t text_mark() { return pc::machine().text_count.load(); }
  // Besides returning the texts relative to the origin, requires every entry logged since the mark
  // to have been drawn in black.
  static std::vector<Text> texts_since(uint32_t mark) {
    for (const pc::TextDrawEntry* e : log_entries_since(mark)) EXPECT_EQ(e->colour, BLACK);
    return texts_logged_since(mark, X0, Y0);
  }
  static Page* fresh_;
};
Page* OnScreenKeyboard::fresh_ = nullptr;

// Needs no drawing, so it runs without the fixture. Rows step by 35, so row 1 is at 95 and row 2
// at 130; a column steps by 35 from its row's start, so row 1 column 13 is 20 + 12 × 35 = 440 and
// row 4 column 11 is 63 + 10 × 35 = 413.
TEST(KeyGeometry, RowsAndColumns) {
  for (int row = 1; row <= 5; ++row) EXPECT_EQ(key_row_y(static_cast<int16_t>(row)), 35 * row + 60);
  struct Case {
    int row, column, x;
  };
  const Case cases[] = {{1, 1, 20}, {1, 13, 440}, {2, 1, 74}, {2, 12, 459},
                        {3, 1, 82}, {3, 12, 467}, {4, 1, 63}, {4, 11, 413}};
  for (const Case& c : cases) {
    EXPECT_EQ(key_column_x(static_cast<int16_t>(c.row), static_cast<int16_t>(c.column)), c.x)
        << c.row << "/" << c.column;
  }
}

// Uses the narrow left Shift, the "#" key and the two-cap Enter, which are the UK shapes in the
// picture.
TEST_F(OnScreenKeyboard, IdleKeysHaveTheirFaceColoursOnTheGreyPanel) {
  struct Key {
    const char* name;
    int x, y, w, colour;
  };
  const Key keys[] = {
      {"Esc", 20, 50, 35, DARKGRAY},
      {"F1", 90, 50, 35, WHITE},
      {"F4", 195, 50, 35, WHITE},
      {"F5", 247, 50, 35, DARKGRAY},
      {"F8", 352, 50, 35, DARKGRAY},
      {"F9", 405, 50, 35, WHITE},
      {"F12", 510, 50, 35, WHITE},
      {"backquote", 20, 95, 35, WHITE},
      {"=", 440, 95, 35, WHITE},
      {"Backspace", 476, 95, 70, DARKGRAY},
      {"Tab", 20, 130, 53, DARKGRAY},
      {"Q", 74, 130, 35, WHITE},
      {"Enter top", 495, 130, 8, DARKGRAY},
      {"Enter", 503, 130, 43, DARKGRAY},
      {"Caps Lock", 20, 165, 62, DARKGRAY},
      {"#", 467, 165, 35, WHITE},
      {"left Shift", 20, 200, 43, DARKGRAY},
      {"/", 413, 200, 35, WHITE},
      {"right Shift", 449, 200, 97, DARKGRAY},
      {"left Ctrl", 20, 235, 52, DARKGRAY},
      {"left Alt", 90, 235, 54, DARKGRAY},
      {"space bar", 145, 235, 280, WHITE},
      {"Alt Gr", 425, 235, 52, DARKGRAY},
      {"right Ctrl", 494, 235, 52, DARKGRAY},
  };
  for (const Key& k : keys) {
    // Three probes per key: 6 pixels below the top edge is the face colour, 2 below is the white
    // raised bevel, and the top-left corner is the black outline.
    EXPECT_EQ(key_at(k.x + k.w / 2, k.y + 6), k.colour) << k.name;
    EXPECT_EQ(key_at(k.x + k.w / 2, k.y + 2), WHITE) << k.name << " raised";
    EXPECT_EQ(key_at(k.x, k.y), BLACK) << k.name;
  }
  // The panel from (10, 25) to (615, 255) on the screen, in the blue frame.
  EXPECT_EQ(at(10, 25), LIGHTGRAY);
  EXPECT_EQ(at(615, 255), LIGHTGRAY);
  // The blue frame starts one pixel outside each edge of the panel.
  EXPECT_EQ(at(9, 100), BLUE);
  EXPECT_EQ(at(616, 100), BLUE);
  EXPECT_EQ(at(100, 24), BLUE);
  EXPECT_EQ(at(100, 256), BLUE);
  // The function-key row starts at screen row 30, the space bar ends at 250.
  EXPECT_EQ(at(20, 29), LIGHTGRAY);
  EXPECT_EQ(at(20, 30), BLACK);
  EXPECT_EQ(at(200, 250), BLACK);
  EXPECT_EQ(at(200, 251), LIGHTGRAY);
  // Drawing the keyboard leaves black as the current colour and the default text height of 8.
  EXPECT_EQ(getcolor(), BLACK);
  EXPECT_EQ(textheight("H"), 8);
}

TEST_F(OnScreenKeyboard, HighlightDrawsTheKeysOfACodeWithAllTheirTexts) {
  struct Case {
    int code;
    std::vector<Rect> caps;
    std::vector<Text> texts;
  };
  const std::vector<Case> cases = {
      {KEY_CTRL, {{20, 235, 52, 35}, {494, 235, 52, 35}}, {{"Ctrl", 32, 250}, {"Ctrl", 505, 250}}},
      {KEY_ALT,
       {{90, 235, 54, 35}, {425, 235, 52, 35}},
       {{"Alt", 105, 250}, {"A", 433, 250}, {"l", 439, 250}, {"t", 445, 250}, {"G", 455, 250}, {"r", 461, 250}}},
      {KEY_LEFT_SHIFT, {{20, 200, 43, 35}}, {{"^", 37, 212}, {"|", 37, 215}}},
      {KEY_RIGHT_SHIFT, {{449, 200, 97, 35}}, {{"^", 472, 212}, {"|", 472, 215}}},
      {'=', {{440, 95, 35, 35}}, {{"=", 453, 113}, {"+", 454, 103}}},
      {'3', {{125, 95, 35, 35}}, {{"3", 138, 113}, {"\x9C", 139, 103}}},
      {'1', {{55, 95, 35, 35}}, {{"1", 68, 113}, {"!", 69, 103}}},
      {';', {{397, 165, 35, 35}}, {{";", 410, 183}, {":", 409, 173}}},
      {']', {{459, 130, 35, 35}}, {{"]", 472, 148}, {"}", 473, 138}}},
      {'\\', {{63, 200, 35, 35}}, {{"\\", 76, 218}, {"|", 75, 208}}},
      {'Q', {{74, 130, 35, 35}}, {{"Q", 87, 148}}},
      {'/', {{413, 200, 35, 35}}, {{"/", 426, 218}, {"?", 425, 208}}},
      {KEY_F10, {{440, 50, 35, 35}}, {{"F", 448, 65}, {"10", 454, 65}}},
      {KEY_F2, {{125, 50, 35, 35}}, {{"F2 ", 135, 65}}},
      {KEY_ESC, {{20, 50, 35, 35}}, {{"Esc", 27, 64}}},
      {'`', {{20, 95, 35, 35}}, {{"\xAA", 35, 101}, {"`", 30, 112}, {"|", 40, 112}}},
      {' ', {{145, 235, 280, 35}}, {}},
      {KEY_ENTER,
       {{495, 130, 8, 35}, {503, 130, 43, 70}},
       {{"|", 522, 155}, {"-", 520, 159}, {"-", 515, 159}, {"<", 515, 159}}},
      {KEY_BACKSPACE, {{476, 95, 70, 35}}, {{"<", 490, 110}, {"-", 492, 110}, {"-", 496, 110}, {"-", 500, 110}}},
      {'*', {}, {}},
      {'+', {}, {}},
  };
  // For each code, resets the page, notes the log position and lights the code in green with a
  // final argument of 1. The texts must come out in exactly this order.
  for (const Case& c : cases) {
    SetUp();
    const uint32_t mark = text_mark();
    highlight_key(X0, Y0, static_cast<uint8_t>(c.code), GREEN, 1);
    EXPECT_EQ(texts_since(mark), c.texts) << "code " << c.code;
    for (const Rect& r : c.caps) {
      EXPECT_EQ(key_at(r.x + r.w / 2, r.y + 6), GREEN) << "code " << c.code << " cap at " << r.x;
      // Lit with 1, the bevel row 2 pixels below the top turns black instead of white.
      EXPECT_EQ(key_at(r.x + r.w / 2, r.y + 2), BLACK) << "code " << c.code << " pressed";
    }
    // Every changed pixel lies on one of the code's caps.
    const Page now = page(0);
    for (int y = 0; y < pc::PAGE_HEIGHT; ++y) {
      for (int x = 0; x < pc::PAGE_WIDTH; ++x) {
        if (now[y * pc::PAGE_WIDTH + x] == (*fresh_)[y * pc::PAGE_WIDTH + x]) continue;
        bool on_cap = false;
        for (const Rect& r : c.caps) {
          on_cap = on_cap || (x >= X0 + r.x && x <= X0 + r.x + r.w && y >= Y0 + r.y && y <= Y0 + r.y + r.h);
        }
        ASSERT_TRUE(on_cap) << "code " << c.code << " changed " << x << "," << y;
      }
    }
  }
}

// Every code 0-255: lit, it changes only the keys' own pixels, 70 codes have
// a key, and restored in the idle colour the picture gives its keys (which
// key_idle_colour gives too) every key is as it was drawn.
TEST_F(OnScreenKeyboard, EveryCodeLitAndRestoredLeavesTheFreshKeyboard) {
  // Each of the 70 keyed codes is a picture entry: 48 characters from the four rows (backquote
  // included), the space, the 13 function-row keys and 8 others.
  const std::map<int, PictureKey> picture = keyboard_picture(pc::KEYBOARD_UK);
  int codes_with_keys = 0;
  for (int code = 0; code <= 255; ++code) {
    SetUp();
    highlight_key(X0, Y0, static_cast<uint8_t>(code), GREEN, 1);
    const Page lit = page(0);
    bool changed = false;
    // A changed pixel must not have been light grey before, since light grey is the panel between
    // keys, and it must lie inside the panel's screen bounds (10, 25) to (615, 255).
    for (size_t i = 0; i < lit.size(); ++i) {
      if (lit[i] == (*fresh_)[i]) continue;
      changed = true;
      const int x = static_cast<int>(i % pc::PAGE_WIDTH), y = static_cast<int>(i / pc::PAGE_WIDTH);
      // Caps hold no light grey: a changed grey pixel is the panel between keys.
      ASSERT_NE((*fresh_)[i], LIGHTGRAY) << "code " << code << " at " << x << "," << y;
      ASSERT_TRUE(x >= 10 && x <= 615 && y >= 25 && y <= 255) << "code " << code << " at " << x << "," << y;
    }
    codes_with_keys += changed ? 1 : 0;
    const auto key = picture.find(code);
    // A code lights something exactly when the picture has a key for it.
    ASSERT_EQ(changed, key != picture.end()) << "code " << code;
    if (!changed) continue;
    EXPECT_EQ(key_idle_colour(static_cast<uint8_t>(code)), key->second.idle_colour) << "code " << code;
    // Drawing the key again in its idle colour, with a final argument of 0, must give back the
    // reference image byte for byte.
    highlight_key(X0, Y0, static_cast<uint8_t>(code), key->second.idle_colour, 0);
    ASSERT_TRUE(page(0) == *fresh_) << "code " << code;
  }
  // 47 characters of the layout, the space, the backquote and 21 special codes.
  EXPECT_EQ(codes_with_keys, 70);
}

// Page 0 is snapshotted after the wait notice. Building the strips must leave it and the shown
// page untouched, and page 1 must end up all blue.
TEST_F(OnScreenKeyboard, StripsAreBuiltBehindTheShownPageAndPutBackAtOnce) {
  allocate_keyboard_strips();
  show_drawing_wait();
  const Page notice = page(0);
  build_keyboard_strips(X0, Y0);
  EXPECT_TRUE(page(0) == notice);
  EXPECT_EQ(pc::machine().visual_page.load(), 0u);
  const Page hidden = page(1);
  for (uint8_t p : hidden) ASSERT_EQ(p, BLUE);

  draw_frame();
  show_keyboard(X0, Y0);
  EXPECT_EQ(pc::machine().visual_page.load(), 0u);
  for (int y = 0; y < pc::PAGE_HEIGHT; ++y) {
    for (int x = 0; x < pc::PAGE_WIDTH; ++x) {
      // The strips give back columns 10 to 610 of panel rows 25 to 255. The panel's columns 611 to
      // 615 are not in them, so they keep the blue of the redrawn frame.
      const bool strips = x >= 10 && x <= 610 && y >= 25 && y <= 255;
      if (strips) {
        ASSERT_EQ(at(x, y), (*fresh_)[y * pc::PAGE_WIDTH + x]) << x << "," << y;
      } else if (x >= 611 && x <= 615 && y >= 25 && y <= 255) {
        ASSERT_EQ(at(x, y), BLUE) << "the panel's last columns are not in the strips";
      }
    }
  }
  // Drawing goes to the shown page again.
  putpixel(0, 349, GREEN);
  EXPECT_EQ(at(0, 349), GREEN);
  release_keyboard_strips();
  // Releasing sets every strip pointer in keyboard_image to null.
  for (void* strip : keyboard_image) EXPECT_EQ(strip, nullptr);
}

}  // namespace

// Every code's caps are those of the picture, and exactly where lighting
// it paints: the changed pixels of each code lit in a colour no key has lie
// within its caps and light a quarter of each cap's face; a code that
// lights nothing has no caps.
TEST_F(OnScreenKeyboard, KeyCapsAreWhereACodeLights) {
  const std::map<int, PictureKey> picture = keyboard_picture(pc::KEYBOARD_UK);
  int codes_with_keys = 0;
  // Code 0 is left out here.
  for (int code = 1; code < 256; ++code) {
    SetUp();
    // Magenta is the face colour of no key, so every magenta pixel comes from this call. It is
    // drawn with a final argument of 0.
    highlight_key(X0, Y0, static_cast<uint8_t>(code), MAGENTA, 0);
    const Page lit = page(0);
    CapPlace given[MAX_CODE_CAPS];
    std::vector<PictureCap> answer;
    // key_caps fills given and returns how many caps it wrote. The result is sorted because the
    // picture's caps are kept sorted by x, y, width and height.
    for (int c = 0; c < key_caps(static_cast<uint8_t>(code), given); ++c) {
      answer.push_back({given[c].x, given[c].y, given[c].width, given[c].height});
    }
    std::sort(answer.begin(), answer.end());
    const auto key = picture.find(code);
    const std::vector<PictureCap> caps = key != picture.end() ? key->second.caps : std::vector<PictureCap>{};
    ASSERT_EQ(answer, caps) << "code " << code;
    const int count = static_cast<int>(caps.size());
    // A code without caps must leave the page exactly as it was.
    if (count == 0) {
      EXPECT_EQ(lit, *fresh_) << code;
      continue;
    }
    ++codes_with_keys;
    for (int y = 0; y < pc::PAGE_HEIGHT; ++y) {
      for (int x = 0; x < pc::PAGE_WIDTH; ++x) {
        if (lit[y * pc::PAGE_WIDTH + x] == (*fresh_)[y * pc::PAGE_WIDTH + x]) continue;
        bool inside = false;
        for (const PictureCap& p : caps) {
          inside = inside || (x - X0 >= p.x && x - X0 <= p.x + p.width && y - Y0 >= p.y && y - Y0 <= p.y + p.height);
        }
        ASSERT_TRUE(inside) << code << " changes " << x << "," << y << " outside its caps";
      }
    }
    for (const PictureCap& p : caps) {
      // Each cap's face is lit: a quarter of it or more in magenta (Enter's
      // narrow upper strip is bevel only).
      if (p.width < 16) continue;
      int magenta = 0;
      for (int y = p.y; y <= p.y + p.height; ++y) {
        for (int x = p.x; x <= p.x + p.width; ++x) magenta += key_at(x, y) == MAGENTA ? 1 : 0;
      }
      // Checked over the cap's inclusive rectangle. A 35 × 35 cap needs 4 × magenta ≥ 1225, so at
      // least 307 magenta pixels.
      EXPECT_GE(4 * magenta, p.width * p.height) << code << " cap at " << p.x << "," << p.y;
    }
  }
  EXPECT_EQ(codes_with_keys, 73 - 2 - 1);  // 73 keys; Ctrl and Alt twice each; Enter one key of two caps
}
