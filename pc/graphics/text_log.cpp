#include "pc/graphics/text_log.h"

#include <algorithm>
#include <cstring>

#include "pc/services/program_machine.h"

namespace pc {
namespace {

TextDrawEntry& next_entry() {
  MachineBlock& m = machine();
  const uint32_t n = m.text_count.load();
  TextDrawEntry& e = m.texts[n % TEXT_LOG_SIZE];
  e = TextDrawEntry{};
  return e;
}

void commit_entry() { machine().text_count.fetch_add(1); }

}  // namespace

void log_text_draw(int page, int x, int y, int colour, int font, int size, const unsigned char* text, size_t length) {
  TextDrawEntry& e = next_entry();
  e.kind = TEXT_DRAW;
  e.page = static_cast<uint8_t>(page);
  e.x = static_cast<int16_t>(x);
  e.y = static_cast<int16_t>(y);
  e.colour = static_cast<uint8_t>(colour);
  e.font = static_cast<uint8_t>(font);
  e.size = static_cast<uint8_t>(size);
  const size_t kept = std::min(length, static_cast<size_t>(TEXT_BYTES));
  e.length = static_cast<uint8_t>(kept);
  std::memcpy(e.text, text, kept);
  commit_entry();
}

void log_page_clear(int page) {
  TextDrawEntry& e = next_entry();
  e.kind = TEXT_PAGE_CLEAR;
  e.page = static_cast<uint8_t>(page);
  commit_entry();
}

}  // namespace pc
