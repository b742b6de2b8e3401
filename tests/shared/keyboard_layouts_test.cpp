// The two keyboards' tables: what each key gives, shows and is typed with,
// the reader's codes on each keyboard, and the tables checked against
// themselves.
#include "shared/keyboard_layouts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/services/program_machine.h"
#include "shared/key_codes.h"
#include "shared/keyboard_reader.h"

namespace {

using pc::KEYBOARD_UK;
using pc::KEYBOARD_US;
using pc::KeyboardLayout;

// A key's printed texts: its label, then its legends.
std::vector<std::string> texts_of(const LayoutKey& key) {
  std::vector<std::string> texts;
  if (key.label != 0) texts.emplace_back(1, static_cast<char>(key.label));
  for (const KeyLegend& l : key.legends) {
    if (l.text == nullptr) break;
    texts.emplace_back(l.text);
  }
  return texts;
}

class KeyboardLayouts : public testing::Test {
 protected:
  void TearDown() override { pc::machine().keyboard = KEYBOARD_UK; }
};

TEST_F(KeyboardLayouts, ScanCodeGivesTheCodeAndLegendsOfEachKeyboard) {
  struct Case {
    KeyboardLayout layout;
    uint8_t scan_code;
    int code;  // the reader's; -1: no key
    std::vector<std::string> texts;
    char finger;
  };
  // clang-format off
  const Case cases[] = {
    // keyboard    scan  code            label, legends                 finger
    {KEYBOARD_UK,  0x29, '`',            {"\xAA", "`", "|"},            'A'},
    {KEYBOARD_US,  0x29, '`',            {"`", "~"},                    'A'},
    {KEYBOARD_UK,  0x03, '2',            {"2", "\""},                   'S'},
    {KEYBOARD_US,  0x03, '2',            {"2", "@"},                    'S'},
    {KEYBOARD_UK,  0x04, '3',            {"3", "\x9C"},                 'D'},
    {KEYBOARD_US,  0x04, '3',            {"3", "#"},                    'D'},
    {KEYBOARD_UK,  0x28, '\'',           {"'", "@"},                    ';'},
    {KEYBOARD_US,  0x28, '\'',           {"'", "\""},                   ';'},
    {KEYBOARD_UK,  0x2B, '#',            {"#", "~"},                    ';'},
    {KEYBOARD_US,  0x2B, '\\',           {"\\", "|"},                   ';'},
    {KEYBOARD_UK,  0x56, '\\',           {"\\", "|"},                   'A'},
    {KEYBOARD_US,  0x56, -1,             {},                            0},
    {KEYBOARD_UK,  0x1E, 'A',            {"A"},                         'A'},
    {KEYBOARD_US,  0x1E, 'A',            {"A"},                         'A'},
    {KEYBOARD_US,  0x1A, '[',            {"[", "{"},                    ';'},
    {KEYBOARD_US,  0x35, '/',            {"/", "?"},                    ';'},
    {KEYBOARD_UK,  0x1C, KEY_ENTER,      {"|", "-", "-", "<"},          ';'},
    {KEYBOARD_US,  0x1C, KEY_ENTER,      {"|", "-", "-", "<"},          ';'},
    {KEYBOARD_US,  0x2A, KEY_LEFT_SHIFT, {"^", "|"},                    'A'},
    {KEYBOARD_US,  0x39, ' ',            {},                            0},
    {KEYBOARD_US,  0x38, KEY_ALT,        {"Alt"},                       0},
    {KEYBOARD_US,  0x47, '7',            {},                            0},  // keypad 7, off the picture
    {KEYBOARD_US,  0x00, ' ',            {},                            0},  // the keyboard's error byte
    {KEYBOARD_US,  0x45, -1,             {},                            0},  // Num Lock
  };
  // clang-format on
  for (const Case& c : cases) {
    const std::string what = std::string(pc::keyboard_layout_name(c.layout)) + " scan " + std::to_string(c.scan_code);
    pc::machine().keyboard = c.layout;
    EXPECT_EQ(key_code_of(c.scan_code), c.code) << what;
    const LayoutKey* key = key_of_scan_code(c.layout, c.scan_code);
    if (key == nullptr) {
      EXPECT_TRUE(c.texts.empty() && (c.code == -1 || c.scan_code == 0)) << what << " has no key";
      continue;
    }
    EXPECT_EQ(texts_of(*key), c.texts) << what;
    EXPECT_EQ(key->home_key, static_cast<uint8_t>(c.finger)) << what;
  }
}

bool overlap(const CapPlace& a, const CapPlace& b) {
  // Neighbours share their edge line, nothing inside it.
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Every key of each picture has a scan code that gives its code, a finger,
// caps on the panel that no other key's caps cover; two keys share a code
// only as the two Ctrl or Alt keys do, by one scan code; the keypad keys
// light keys of the picture, but for "*" and "+".
TEST(KeyboardTables, EachKeyboardIsWholeAndConsistent) {
  const std::string home_keys = "ASDFJKL;";
  for (const KeyboardLayout layout : {KEYBOARD_UK, KEYBOARD_US}) {
    const std::string name = pc::keyboard_layout_name(layout);
    std::vector<const LayoutKey*> pictured;
    for (const LayoutKey& k : keyboard_keys(layout)) {
      if (k.cap_count > 0) pictured.push_back(&k);
    }
    EXPECT_EQ(pictured.size(), layout == KEYBOARD_UK ? 72u : 71u) << name;
    for (const LayoutKey* k : pictured) {
      const std::string what = name + " code " + std::to_string(k->code);
      ASSERT_NE(k->scan_code, 0) << what;
      EXPECT_EQ(key_of_scan_code(layout, k->scan_code)->code, k->code) << what;
      EXPECT_FALSE(k->code == 0 || k->code == 216 || k->code == 218 || k->code == 219) << what;
      const bool thumb = k->code == ' ' || k->code == KEY_ALT;
      EXPECT_TRUE(thumb ? k->home_key == 0 : home_keys.find(static_cast<char>(k->home_key)) != std::string::npos)
          << what << " finger " << int{k->home_key};
      for (int c = 0; c < k->cap_count; ++c) {
        const CapPlace& p = k->caps[c];
        EXPECT_TRUE(p.x >= 10 && p.y >= 45 && p.x + p.width <= 615 && p.y + p.height <= 275) << what;
      }
      for (const LayoutKey* other : pictured) {
        if (other == k) continue;
        EXPECT_TRUE(other->code != k->code || other->scan_code == k->scan_code) << what << " twice";
        for (int c = 0; c < k->cap_count; ++c) {
          for (int d = 0; d < other->cap_count; ++d) {
            EXPECT_FALSE(overlap(k->caps[c], other->caps[d])) << what << " and " << int{other->code};
          }
        }
      }
    }
    for (const LayoutKey& k : keyboard_keys(layout)) {
      if (k.cap_count > 0 || k.code == '*' || k.code == '+') continue;
      EXPECT_GT(key_of_code(layout, k.code)->cap_count, 0) << name << " keypad " << k.code;
    }
  }
}

// A keyboard lacks every code but those its keys give: the US keyboard
// "#" too, and both of them lower-case letters, code 1 and code 127.
TEST(KeyboardTables, AKeyboardLacksEveryCodeNoKeyOfItGives) {
  const std::string uk_characters = "`1234567890-=QWERTYUIOP[]ASDFGHJKL;'#\\ZXCVBNM,./ *+";
  std::string given = uk_characters;
  for (int code = 200; code <= 223; ++code) {
    if (code != 216 && code != 218 && code != 219) given += static_cast<char>(code);
  }
  for (int code = 0; code < 256; ++code) {
    const bool uk_key = code != 0 && given.find(static_cast<char>(code)) != std::string::npos;
    EXPECT_EQ(keyboard_lacks(KEYBOARD_UK, static_cast<uint8_t>(code)), !uk_key) << code;
    EXPECT_EQ(keyboard_lacks(KEYBOARD_US, static_cast<uint8_t>(code)), !uk_key || code == '#') << code;
  }
  for (const uint8_t odd : {uint8_t{1}, uint8_t{'a'}, uint8_t{127}, uint8_t{216}}) {
    EXPECT_TRUE(keyboard_lacks(KEYBOARD_UK, odd)) << int{odd};
  }
}

}  // namespace
