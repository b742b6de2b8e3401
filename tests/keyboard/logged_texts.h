// The texts the keyboard's drawing wrote, read back from the machine's
// text-draw log, each at its place relative to the keyboard's origin.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "pc/services/program_machine.h"

struct Text {
  std::string text;
  int x, y;  // relative to the origin
  bool operator==(const Text& o) const { return text == o.text && x == o.x && y == o.y; }
};

inline std::ostream& operator<<(std::ostream& out, const Text& t) {
  return out << '"' << t.text << "\"@" << t.x << ',' << t.y;
}

// The log's entries from mark on.
inline std::vector<const pc::TextDrawEntry*> log_entries_since(uint32_t mark) {
  std::vector<const pc::TextDrawEntry*> out;
  for (uint32_t i = mark; i < pc::machine().text_count.load(); ++i) {
    out.push_back(&pc::machine().texts[i % pc::TEXT_LOG_SIZE]);
  }
  return out;
}

// Those entries' texts, relative to the origin (x0, y0).
inline std::vector<Text> texts_logged_since(uint32_t mark, int x0, int y0) {
  std::vector<Text> out;
  for (const pc::TextDrawEntry* e : log_entries_since(mark)) {
    out.push_back({std::string(e->text, e->length), e->x - x0, e->y - y0});
  }
  return out;
}
