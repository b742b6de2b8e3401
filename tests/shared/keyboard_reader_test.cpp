// read_key and wait_key_release on a machine driven from a second thread,
// as the keyboard drives the port beside a running program.
#include "shared/keyboard_reader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "pc/hardware/keyboard_hardware.h"
#include "pc/services/keyboard.h"
#include "pc/services/program_machine.h"

namespace {

void send(std::initializer_list<uint8_t> bytes) {
  for (uint8_t b : bytes) pc::send_keyboard_byte(pc::machine(), b);
}

// Sends the bytes a moment after the reader has started waiting.
std::thread send_later(const std::vector<uint8_t>& bytes) {
  return std::thread([bytes] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    for (uint8_t b : bytes) pc::send_keyboard_byte(pc::machine(), b);
  });
}

struct ScanCase {
  std::vector<uint8_t> bytes;  // the bytes of one key press
  uint16_t key_code;
};

// clang-format off
const ScanCase scan_cases[] = {
  // bytes          key code
  {{0x00},          ' '},              // keyboard error byte
  {{0x01},          KEY_ESC},
  {{0x02},          '1'},
  {{0x0B},          '0'},
  {{0x0C},          '-'},
  {{0x0D},          '='},
  {{0x0E},          KEY_BACKSPACE},
  {{0x0F},          KEY_TAB},
  {{0x10},          'Q'},
  {{0x1A},          '['},
  {{0x1B},          ']'},
  {{0x1C},          KEY_ENTER},
  {{0x1D},          KEY_CTRL},
  {{0x1E},          'A'},
  {{0x27},          ';'},
  {{0x28},          '\''},
  {{0x29},          '`'},
  {{0x2A},          KEY_LEFT_SHIFT},
  {{0x2B},          '#'},
  {{0x2C},          'Z'},
  {{0x35},          '/'},
  {{0x36},          KEY_RIGHT_SHIFT},
  {{0x37},          '*'},
  {{0x38},          KEY_ALT},
  {{0x39},          ' '},
  {{0x3A},          KEY_CAPS_LOCK},
  {{0x3B},          KEY_F1},
  {{0x44},          KEY_F10},
  {{0x47},          '7'},
  {{0x4A},          '-'},
  {{0x4C},          '5'},
  {{0x4E},          '+'},
  {{0x52},          '0'},
  {{0x53},          '.'},
  {{0x56},          '\\'},
  {{0x57},          KEY_F11},
  {{0x58},          KEY_F12},
  {{0xE0, 0x1D},    KEY_CTRL},         // right Ctrl
  {{0xE0, 0x38},    KEY_ALT},          // right Alt
  {{0xE0, 0x1C},    KEY_ENTER},        // keypad Enter
  {{0xE0, 0x35},    '/'},              // keypad slash
  {{0xE0, 0x47},    '7'},              // Home
  {{0xE0, 0x48},    '8'},              // Up
  {{0xE0, 0x49},    '9'},              // Page Up
  {{0xE0, 0x4B},    '4'},              // Left
  {{0xE0, 0x4D},    '6'},              // Right
  {{0xE0, 0x4F},    '1'},              // End
  {{0xE0, 0x50},    '2'},              // Down
  {{0xE0, 0x51},    '3'},              // Page Down
  {{0xE0, 0x52},    '0'},              // Insert
  {{0xE0, 0x53},    '.'},              // Delete
};
// clang-format on

TEST(ReadKey, TranslatesEveryScanCode) {
  for (const ScanCase& c : scan_cases) {
    for (uint8_t b : c.bytes) pc::send_keyboard_byte(pc::machine(), b);
    EXPECT_EQ(read_key(), c.key_code) << "last byte " << int(c.bytes.back());
    send({0x81});
  }
}

TEST(ReadKey, ShiftAndCapsLockDoNotChangeKeyCodes) {
  send({0x3A, 0xBA, 0x2A, 0x1E});  // Caps Lock tapped, Shift held, A
  EXPECT_EQ(read_key(), 'A');
  send({0x02});
  EXPECT_EQ(read_key(), '1');
  send({0x82, 0xAA, 0x3A, 0xBA});
}

TEST(ReadKey, AHeldKeyIsReturnedAgainAtOnce) {
  send({0x1E});
  EXPECT_EQ(read_key(), 'A');
  EXPECT_EQ(read_key(), 'A');
  send({0x9E});
}

TEST(ReadKey, AKeyReleasedBeforeTheCallIsNotSeen) {
  send({0x30, 0xB0});  // B pressed and released
  std::thread later = send_later({0x2E});
  EXPECT_EQ(read_key(), 'C');
  later.join();
  send({0xAE});
}

TEST(ReadKey, CodesWithoutAKeyCodeAreTakenAsNoKey) {
  for (uint8_t code : {0x45, 0x46, 0x54, 0x55, 0x59, 0x7F}) {
    send({code});
    std::thread later = send_later({static_cast<uint8_t>(code | 0x80), 0x1E});
    EXPECT_EQ(read_key(), 'A') << int(code);
    later.join();
    send({0x9E});
  }
}

TEST(ReadKey, TypedCharactersAreThrownAway) {
  send({0x10, 0x90, 0x11, 0x91});  // q and w typed before the call
  ASSERT_TRUE(pc::dos_char_waiting());
  send({0x12});
  EXPECT_EQ(read_key(), 'E');
  EXPECT_FALSE(pc::dos_char_waiting());
  send({0x92});
}

TEST(WaitKeyRelease, ReturnsAtOnceWhenUpOrOnTheReleaseOrTheExtendedPrefix) {
  send({0x1E, 0x9E});
  const uint32_t before = pc::keyboard_events();
  wait_key_release();  // nothing down: no new byte needed
  EXPECT_EQ(pc::keyboard_events(), before);

  // A key down: the wait returns once the later byte has come, before the
  // sender is joined.
  send({0x1E});
  uint32_t down = pc::keyboard_events();
  std::thread later = send_later({0x9E});
  wait_key_release();
  EXPECT_EQ(pc::keyboard_events(), down + 1);
  later.join();
  EXPECT_EQ(pc::read_keyboard_port(), 0x9E);

  send({0x1E});
  down = pc::keyboard_events();
  later = send_later({0xE0});
  wait_key_release();
  EXPECT_EQ(pc::keyboard_events(), down + 1);
  later.join();
  EXPECT_EQ(pc::read_keyboard_port(), 0xE0);
  send({0x48, 0xE0, 0xC8, 0x9E});
}

TEST(IsReleaseCode, IsBitSeven) {
  EXPECT_EQ(is_release_code(0x7F), 0);
  EXPECT_EQ(is_release_code(0x80), 1);
  EXPECT_EQ(is_release_code(0xE0), 1);
  EXPECT_EQ(is_release_code(0x00), 0);
}

}  // namespace
