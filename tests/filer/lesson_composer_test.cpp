// The composer on a harness machine, with a keyboard driven from a second
// thread: every scan code typed.
#include "filer/lesson_composer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "keyboard/keyboard_strips.h"
#include "keyboard/on_screen_keyboard.h"
#include "pc/graphics/bgi.h"
#include "pc/hardware/keyboard_hardware.h"
#include "pc/services/program_machine.h"
#include "shared/graphics_start.h"
#include "shared/key_codes.h"
#include "shared/kit_program.h"
#include "shared/name_tables.h"

const KitProgram kit_program = {"filer", 1023, 0, true};

namespace {

using namespace std::chrono_literals;

constexpr int16_t X0 = 0, Y0 = -20;
constexpr uint8_t B_MAKE = 0x30;
constexpr uint8_t ENTER_MAKE = 0x1C;

pc::MachineBlock& m() { return pc::machine(); }

bool waiting_for_key() { return m().waiting.load() == 1 && m().waiting_on.load() == m().key_events.load(); }

void wait_until_waiting() {
  while (!waiting_for_key()) std::this_thread::sleep_for(200us);
}

std::string last_text() {
  const pc::TextDrawEntry& e = m().texts[(m().text_count.load() - 1) % pc::TEXT_LOG_SIZE];
  return std::string(e.text, e.length);
}

// A make byte, and its break as soon as the program has read the port.
void tap(uint8_t make) {
  wait_until_waiting();
  const uint32_t reads = m().port_reads.load();
  pc::send_keyboard_byte(m(), make);
  while (m().port_reads.load() == reads) std::this_thread::sleep_for(100us);
  pc::send_keyboard_byte(m(), static_cast<uint8_t>(make | 0x80));
}

// Types the given make codes, then B until stopped, answering every Enter
// prompt with Enter.
class Typist {
 public:
  explicit Typist(const std::vector<uint8_t>& makes) : thread_([this, makes] { run(makes); }) {}
  ~Typist() {
    stop_ = true;
    thread_.join();
  }

 private:
  void run(std::vector<uint8_t> makes) {
    size_t next = 0;
    while (!stop_) {
      if (!waiting_for_key()) {
        std::this_thread::sleep_for(200us);
        continue;
      }
      if (last_text() == "Press the ENTER key.") {
        tap(ENTER_MAKE);
      } else if (next < makes.size()) {
        tap(makes[next++]);
      } else {
        tap(B_MAKE);
      }
    }
  }
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

class Composer : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    m().hardware = pc::HARDWARE_HARNESS;
    start_graphics();
    fill_name_tables(colour_names, key_rows);
    allocate_keyboard_strips();
    draw_keyboard(X0, Y0);
    fresh_ = new std::vector<uint8_t>(keyboard_area());
    build_keyboard_strips(X0, Y0);
  }
  static void TearDownTestSuite() {
    release_keyboard_strips();
    delete fresh_;
  }
  // The strips' part of the shown page.
  static std::vector<uint8_t> keyboard_area() {
    std::vector<uint8_t> out;
    for (int y = 25; y <= 255; ++y) out.insert(out.end(), &m().pages[0][y][10], &m().pages[0][y][611]);
    return out;
  }
  static std::vector<uint8_t>* fresh_;
};
std::vector<uint8_t>* Composer::fresh_ = nullptr;

// Every make code 0-127 typed once: 85 of them are keys, stored in order in
// three lessons of exactly 33 codes; the others are no key and store nothing.
TEST_F(Composer, EveryScanCodeTypedFillsLessonsOfExactly33Codes) {
  std::vector<uint8_t> makes;
  for (int b = 0; b < 128; ++b) makes.push_back(static_cast<uint8_t>(b));
  std::string typed;
  {
    Typist typist(makes);
    for (int lesson = 0; lesson < 3; ++lesson) {
      char text[64];
      std::memset(text, 'x', sizeof text);
      compose_lesson(X0, Y0, text, 0);
      ASSERT_EQ(std::strlen(text), 33u) << lesson;
      typed += text;
      // Every key idle again, and nothing drawn between the keys.
      EXPECT_TRUE(keyboard_area() == *fresh_) << lesson;
    }
  }
  const std::string first = std::string(" \xDC") + "1234567890-=\xDD\xDEQWERTYUIOP[]\xDF\xC8" + "ASD";
  EXPECT_EQ(typed.substr(0, 33), first);
  // F11 and F12 are the last keys of the scan codes; B fills the rest.
  EXPECT_EQ(typed.substr(83, 2), "\xD6\xD7");
  EXPECT_EQ(typed.substr(85), std::string(14, 'B'));
  EXPECT_EQ(typed.find('\0'), std::string::npos);
}

}  // namespace
