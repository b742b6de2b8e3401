// The name field on a machine of its own: the input's character words go
// into the BIOS type-ahead buffer, as the keyboard handler puts them there,
// and the field reads them (Enter after them) at a position, length and
// background the input gives; the name it stores goes through the
// lesson-name rule.
#include <cstring>

#include "filer/lesson_name.h"
#include "pc/hardware/keyboard_hardware.h"
#include "pc/services/keyboard.h"
#include "pc/services/program_machine.h"
#include "shared/graphics_start.h"
#include "shared/kit_program.h"
#include "tests/fuzz/fuzz_input.h"

const KitProgram kit_program = {"filer", 1023, 0, true};

namespace {

constexpr uint16_t ENTER_WORD = 0x1C0D;
constexpr uint8_t ENTER_BREAK = 0x9C;

void start_machine() {
  pc::MachineBlock& m = pc::machine();
  m.hardware = pc::HARDWARE_HARNESS;
  start_graphics();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {  // NOLINT(readability-identifier-naming)
  static const bool started = (start_machine(), true);
  (void)started;
  pc::MachineBlock& m = pc::machine();
  // What the last run left unread goes first. Enter is let go anew: the
  // field's wait for its release ends at once, without the wait of a port
  // read that finds the byte it found before.
  while (pc::dos_char_waiting()) pc::dos_read_char();
  pc::send_keyboard_byte(m, ENTER_BREAK);

  fuzz::Input input(data, size);
  const auto x = static_cast<int16_t>(input.word());
  const auto y = static_cast<int16_t>(input.word());
  const auto max = static_cast<int16_t>(input.byte() % NAME_BYTES);
  const auto background = static_cast<int16_t>(input.byte() % 16);
  // The buffer holds the whole type-ahead: the keys, then Enter.
  for (int i = 0; i < pc::TYPE_AHEAD_SIZE - 1 && !input.empty(); ++i) {
    const uint32_t tail = m.type_ahead_tail.load();
    m.type_ahead[tail % pc::TYPE_AHEAD_SIZE].store(input.word());
    m.type_ahead_tail.store(tail + 1);
  }
  const uint32_t tail = m.type_ahead_tail.load();
  m.type_ahead[tail % pc::TYPE_AHEAD_SIZE].store(ENTER_WORD);
  m.type_ahead_tail.store(tail + 1);

  // Exactly max + 1 bytes, so that a byte stored past them is caught.
  char* name = new char[max + 1];
  std::memset(name, 'X', max + 1);
  read_text_field(x, y, name, max, background);
  fuzz::require(std::memchr(name, '\0', max + 1) != nullptr, "the name ends within its buffer");
  is_valid_lesson_name(name);
  delete[] name;
  return 0;
}
