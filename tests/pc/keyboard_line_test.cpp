// The one rule for "the program has taken the keyboard's bytes", which both
// the window's keyboard line and pc-run's tap follow, as a table of machine
// states; and the window's line holding a byte back until that moment.
#include "pc/display/keyboard_line.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "pc/hardware/keyboard_hardware.h"
#include "pc/hardware/machine.h"
#include "pc/hardware/os.h"

namespace {

class KeyByteTaken : public testing::Test {
 protected:
  void SetUp() override {
    m_ = pc::create_machine(fd_);
    ASSERT_NE(m_, nullptr);
    m_->hardware.store(pc::HARDWARE_HARNESS);
  }
  void TearDown() override {
    munmap(m_, sizeof(pc::MachineBlock));
    close(fd_);
  }
  int fd_ = -1;
  pc::MachineBlock* m_ = nullptr;
};

TEST_F(KeyByteTaken, ByAReadThatSawThemACharacterOrAWaitingProgram) {
  struct Case {
    const char* what;
    int read_after;  // a port read that saw the bytes up to this many of the two sent (-1: none since)
    bool char_taken;
    int waits_on;  // the program waits, having seen this many of the two (-1: it does not wait)
    bool taken;
  };
  const Case cases[] = {
      {"nothing since", -1, false, -1, false},
      {"a read of the first byte only (an extended key's 0xE0)", 1, false, -1, false},
      {"a read that saw both", 2, false, -1, true},
      {"a character taken", -1, true, -1, true},
      {"waiting, having seen both", -1, false, 2, true},
      {"waiting since before the second", -1, false, 1, false},
  };
  for (const Case& c : cases) {
    SetUp();
    const uint32_t before = m_->key_events.load();
    pc::send_scan_key(*m_, pc::ScanKey{true, 0x48}, true);  // E0 48: two bytes
    const pc::BytesSent sent = pc::bytes_sent(*m_);
    ASSERT_EQ(sent.key_events, before + 2);
    if (c.read_after >= 0) m_->port_read_events.store(before + static_cast<uint32_t>(c.read_after));
    if (c.char_taken) m_->chars_taken.fetch_add(1);
    if (c.waits_on >= 0) {
      m_->waiting_on.store(before + static_cast<uint32_t>(c.waits_on));
      m_->waiting.store(1);
    }
    EXPECT_EQ(pc::program_took_bytes(*m_, sent), c.taken) << c.what;
    TearDown();
  }
}

// The window's line sends a key's second byte only once the program has
// read the first, however long it takes, up to its hold.
TEST_F(KeyByteTaken, TheWindowsLineHoldsTheNextByteUntilTheLastIsRead) {
  pc::KeyboardLine line(*m_);
  std::atomic<bool> read_first{false};
  std::thread program([&] {
    // The first byte lands; a program reads it a while later.
    while (m_->key_events.load() == 0) pc::sleep_us(100);
    pc::sleep_us(10000);
    EXPECT_EQ(m_->port.load(), 0xE0) << "the second byte waited";
    m_->port_read_events.store(m_->key_events.load());
    read_first = true;
  });
  line.send_key(pc::ScanKey{true, 0x48}, true);
  program.join();
  EXPECT_TRUE(read_first.load());
  EXPECT_EQ(m_->port.load(), 0x48);
  EXPECT_EQ(m_->key_events.load(), 2u);
}

}  // namespace
