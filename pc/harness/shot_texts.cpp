#include "pc/harness/shot_texts.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "pc/fonts/font_text.h"
#include "pc/harness/json_text.h"

namespace pc::harness {
namespace {

// Draws a text again off-screen and compares each pixel with the page.
struct IntactCheck : TextPlotter {
  const uint8_t (*page)[PAGE_WIDTH] = nullptr;
  uint8_t colour = 0;
  bool intact = true;
  void plot(int x, int y) override {
    if (x < 0 || y < 0 || x >= PAGE_WIDTH || y >= PAGE_HEIGHT) return;
    if ((page[y][x] & 0x0F) != colour) intact = false;
  }
};

// The log entries of the texts on the page, in drawing order.
std::vector<const TextDrawEntry*> texts_on_page(const MachineBlock& m, uint32_t page) {
  std::vector<const TextDrawEntry*> found;
  const uint32_t count = m.text_count.load();
  const uint32_t kept = std::min<uint32_t>(count, TEXT_LOG_SIZE);
  for (uint32_t back = 1; back <= kept; ++back) {
    const TextDrawEntry& e = m.texts[(count - back) % TEXT_LOG_SIZE];
    if (e.page != page) continue;
    if (e.kind == TEXT_PAGE_CLEAR) break;
    found.push_back(&e);
  }
  std::reverse(found.begin(), found.end());
  return found;
}

}  // namespace

std::string shot_texts_json(const MachineBlock& m) {
  const uint32_t page = m.visual_page.load() % PAGE_COUNT;
  JsonDocument texts = JsonDocument::array();
  for (const TextDrawEntry* e : texts_on_page(m, page)) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(e->text);
    const size_t length = std::min<size_t>(e->length, TEXT_BYTES);  // the program's word is not trusted
    IntactCheck check;
    check.page = m.pages[page];
    check.colour = e->colour;
    font_draw_text(e->font, e->size, e->x, e->y, bytes, length, check);
    texts.push_back({{"page", e->page},
                     {"x", e->x},
                     {"y", e->y},
                     {"colour", e->colour},
                     {"font", e->font},
                     {"size", e->size},
                     {"text", byte_text(std::string(e->text, length))},
                     {"intact", check.intact}});
  }
  return one_line({{"visual_page", page}, {"texts", texts}});
}

bool write_shot_texts(const MachineBlock& m, const std::string& path, std::string& error) {
  std::ofstream out(path, std::ios::binary);
  out << shot_texts_json(m) << "\n";
  if (!out) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace pc::harness
