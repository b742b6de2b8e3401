// The screen kit on a harness machine: the frame, text at a cursor, the
// Enter prompt, the name tables and the Caps Lock switch.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "pc/graphics/bgi.h"
#include "pc/hardware/keyboard_hardware.h"
#include "pc/services/keyboard.h"
#include "pc/services/program_machine.h"
#include "shared/graphics_start.h"
#include "shared/kit_program.h"
#include "shared/machine_switches.h"
#include "shared/name_tables.h"
#include "shared/prompt.h"
#include "shared/screen_frame.h"

const KitProgram kit_program = {"menu", 330, 10, false};

namespace {

class Screen : public testing::Test {
 protected:
  void SetUp() override {
    pc::machine().hardware = pc::HARDWARE_HARNESS;
    start_graphics();
  }
  static uint8_t at(int x, int y) { return pc::machine().pages[0][y][x]; }
  static const pc::TextDrawEntry& last_text() {
    return pc::machine().texts[(pc::machine().text_count.load() - 1) % pc::TEXT_LOG_SIZE];
  }
};

TEST_F(Screen, FrameIsBlueWithTheRedTitleBarLowerInTheMenu) {
  draw_frame();
  EXPECT_EQ(at(0, 0), BLUE);
  EXPECT_EQ(at(639, 349), BLUE);
  EXPECT_EQ(at(200, 10), RED);
  EXPECT_EQ(at(385, 35), RED);
  EXPECT_EQ(at(200, 9), BLUE);
  EXPECT_EQ(at(386, 20), BLUE);
  EXPECT_EQ(at(385, 36), BLUE);
  // What a screen writes next: yellow, Small font, size 6.
  int16_t x = 20, y = 50;
  print_at(x, y, "%s", "next");
  EXPECT_EQ(last_text().colour, 14);
  EXPECT_EQ(last_text().font, SMALL_FONT);
  EXPECT_EQ(last_text().size, 6);
}

TEST_F(Screen, PrintAtMovesTheCursorOneLineAndCutsAt139Characters) {
  set_default_text_style();
  int16_t x = 20, y = 100;
  EXPECT_EQ(print_at(x, y, "%d: %s", 9, "Exit"), 7);
  EXPECT_EQ(y, 110);
  EXPECT_EQ(x, 20);
  settextstyle(SMALL_FONT, HORIZ_DIR, 6);
  const int16_t before = y;
  print_at(x, y, "H");
  EXPECT_EQ(y, before + textheight("H") + 2);
  const std::string long_text(400, 'x');
  EXPECT_EQ(print_at(x, y, "%s", long_text.c_str()), 139);
  EXPECT_EQ(last_text().length, 139);
}

TEST_F(Screen, EnterPromptIgnoresOtherKeysAndEndsAfterTheRelease) {
  draw_frame();
  std::thread keyboard([] {
    auto wait_until_waiting = [] {
      const pc::MachineBlock& m = pc::machine();
      while (!(m.waiting.load() == 1 && m.waiting_on.load() == m.key_events.load())) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    };
    // A and Esc tapped and ignored (while one is down the reader returns it
    // again and again, so its release follows without a wait), then Enter.
    for (uint8_t make : {0x1E, 0x01}) {
      wait_until_waiting();
      pc::send_keyboard_byte(pc::machine(), make);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      pc::send_keyboard_byte(pc::machine(), static_cast<uint8_t>(make | 0x80));
    }
    wait_until_waiting();
    pc::send_keyboard_byte(pc::machine(), 0x1C);
    wait_until_waiting();
    // Enter is held: the prompt line asks for the release.
    const pc::TextDrawEntry& e = pc::machine().texts[(pc::machine().text_count.load() - 1) % pc::TEXT_LOG_SIZE];
    EXPECT_EQ(std::string(e.text, e.length), "Release the key.");
    EXPECT_EQ(e.colour, 14);
    pc::send_keyboard_byte(pc::machine(), 0x9C);
  });
  press_enter_prompt();
  keyboard.join();
  // The prompt line is blue again, and the colour left yellow.
  for (int y = 335; y <= 342; ++y) {
    for (int x = 20; x <= 435; ++x) ASSERT_EQ(at(x, y), 1) << x << "," << y;
  }
  EXPECT_EQ(getcolor(), 14);
  EXPECT_EQ(textheight("H"), 8);
}

TEST(NameTables, HoldTheColourNamesAndKeyRows) {
  fill_name_tables(colour_names, key_rows);
  EXPECT_STREQ(colour_names[0], "black");
  EXPECT_STREQ(colour_names[6], "brown");
  EXPECT_STREQ(colour_names[11], "light cyan");
  EXPECT_STREQ(colour_names[14], "yellow");
  EXPECT_STREQ(colour_names[15], "white");
  EXPECT_STREQ(key_rows[0], "`1234567890-=");
  EXPECT_STREQ(key_rows[3], "\\ZXCVBNM,./");
  EXPECT_EQ(std::string(key_rows[4]), std::string("\xAA!\"\x9C$%^&*()_+"));
  EXPECT_EQ(std::string(key_rows[4]).size(), 13u);
}

TEST(CapsLock, SwitchesOnlyItsBit) {
  pc::machine().bios_flags = 0x2B;
  pc::machine().bios_flags2 = 0x41;
  caps_lock_on();
  EXPECT_EQ(pc::read_bios_flags(), 0x6B);
  caps_lock_off();
  EXPECT_EQ(pc::read_bios_flags(), 0x2B);
  EXPECT_EQ(pc::read_bios_flags2(), 0x41);
}

}  // namespace
