// The one rule for "the program has taken the keyboard's bytes", which both
// the window's keyboard line and pc-run follow, as a table of machine
// states; the keyboard's buffer holding every byte back until that moment,
// and dropping a key beyond its sixteen; and the window's line passing the
// buffer on from its own thread.
#include "pc/display/keyboard_line.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <vector>

#include "pc/hardware/keyboard_buffer.h"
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

// The program takes the byte in the port: a polling read that saw it.
void program_reads(pc::MachineBlock& m) { m.port_read_events.store(m.key_events.load()); }

// The bytes in the port, as a polling program reading each would see them.
std::vector<uint8_t> read_each(pc::MachineBlock& m, pc::KeyboardBuffer& buffer) {
  std::vector<uint8_t> seen;
  for (;;) {
    seen.push_back(m.port.load());
    program_reads(m);
    if (!buffer.feed()) break;
  }
  seen.push_back(m.port.load());
  return seen;
}

// A busy program takes nothing: the keyboard holds every byte, however
// long, and sends each in order once the one before is taken; a doubled
// key keeps its release between the two presses.
TEST_F(KeyByteTaken, TheBufferHoldsEveryByteInOrderUntilTheOneBeforeIsTaken) {
  pc::KeyboardBuffer buffer(*m_);
  const pc::ScanKey a{false, 0x1E};
  const pc::ScanKey up{true, 0x48};
  buffer.queue_key(a, true);  // the first goes at once
  buffer.queue_key(a, false);
  buffer.queue_key(a, true);
  buffer.queue_key(up, true);
  buffer.queue_key(up, false);
  buffer.queue_key(a, false);
  pc::sleep_us(60000);  // longer than any busy moment the line once waited for
  EXPECT_TRUE(buffer.feed());
  EXPECT_EQ(m_->port.load(), 0x1E);
  EXPECT_EQ(m_->key_events.load(), 1u);
  EXPECT_EQ(read_each(*m_, buffer), (std::vector<uint8_t>{0x1E, 0x9E, 0x1E, 0xE0, 0x48, 0xE0, 0xC8, 0x9E}));
  EXPECT_TRUE(buffer.empty());
  EXPECT_EQ(m_->keys_dropped.load(), 0u);
}

// Sixteen keys wait beside the one sent; the ones beyond are dropped and
// counted, and the sixteen still go in order.
TEST_F(KeyByteTaken, AKeyBeyondAFullBufferIsDroppedAndCounted) {
  pc::KeyboardBuffer buffer(*m_);
  int queued = 0;
  for (int i = 0; i < 1 + pc::KEYBOARD_BUFFER_KEYS + 3; ++i) {
    queued += buffer.queue_key(pc::ScanKey{false, static_cast<uint8_t>(0x10 + i)}, true) ? 1 : 0;
  }
  EXPECT_EQ(queued, 1 + pc::KEYBOARD_BUFFER_KEYS);
  EXPECT_EQ(m_->keys_dropped.load(), 3u);
  std::vector<uint8_t> expected;
  for (int i = 0; i <= pc::KEYBOARD_BUFFER_KEYS; ++i) expected.push_back(static_cast<uint8_t>(0x10 + i));
  EXPECT_EQ(read_each(*m_, buffer), expected);
}

// The window's line queues and returns at once; its sender passes each
// byte on only once the program has read the one before, however long it
// takes.
TEST_F(KeyByteTaken, TheWindowsLineSendsEachByteOnceTheLastIsReadHoweverLong) {
  pc::KeyboardLine line(*m_);
  line.send_key(pc::ScanKey{true, 0x48}, true);  // E0 48
  line.send_key(pc::ScanKey{false, 0x1E}, false);
  const auto sent_after_a_while = [&](uint32_t count) {
    pc::sleep_us(60000);
    return m_->key_events.load() == count;
  };
  const auto sent_soon = [&](uint32_t count) {
    for (int i = 0; i < 5000 && m_->key_events.load() != count; ++i) pc::sleep_us(1000);
    return m_->key_events.load() == count;
  };
  const uint8_t bytes[] = {0xE0, 0x48, 0x9E};
  for (uint32_t i = 0; i < 3; ++i) {
    ASSERT_TRUE(sent_soon(i + 1)) << i;
    EXPECT_EQ(m_->port.load(), bytes[i]) << i;
    EXPECT_TRUE(sent_after_a_while(i + 1)) << "byte " << i << " stays until read";
    program_reads(*m_);
  }
}

}  // namespace
