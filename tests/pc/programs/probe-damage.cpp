// Damages one field of its machine block as a faulty program could, then
// takes characters as a DOS program does, printing each in hex on a line of
// its own, and ends on Esc (1B). Argument: text-length (a text-log entry
// longer than its buffer), type-ahead (read index ahead of the write
// index), visual-page (out of range) or shrink
// (cut the machine file short; prints whether that was refused).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "pc/services/keyboard.h"
#include "pc/services/program_machine.h"

int main(int argc, char** argv) {
  pc::MachineBlock& m = pc::machine();
  const std::string what = argc > 1 ? argv[1] : "";
  if (what == "text-length") {
    pc::TextDrawEntry& e = m.texts[pc::TEXT_LOG_SIZE - 1];
    e.kind = pc::TEXT_DRAW;
    e.page = 0;
    e.x = 10;
    e.y = 10;
    e.colour = 15;
    e.font = 0;
    e.size = 1;
    std::memset(e.text, 'A', sizeof e.text);
    e.length = 255;
    m.text_count.store(pc::TEXT_LOG_SIZE);
  } else if (what == "type-ahead") {
    m.type_ahead_head.store(m.type_ahead_tail.load() + 1000);
  } else if (what == "visual-page") {
    m.visual_page.store(7);
  } else if (what == "shrink") {
    const int fd = std::atoi(std::getenv(pc::MACHINE_FD_VARIABLE));
    std::printf(ftruncate(fd, 4096) == 0 ? "shrunk\n" : "size sealed\n");
  }
  std::fflush(stdout);
  for (;;) {
    const uint8_t c = pc::dos_read_char();
    std::printf("%02X\n", c);
    std::fflush(stdout);
    if (c == 0x1B) return 0;
  }
}
