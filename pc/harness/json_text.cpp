#include "pc/harness/json_text.h"

namespace pc::harness {

std::string byte_text(const std::string& bytes) {
  std::string out;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out += c;
    } else {
      out += static_cast<char>(0xC0 | (b >> 6));
      out += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return out;
}

std::string json_string(const std::string& bytes) { return JsonDocument(byte_text(bytes)).dump(); }

std::string one_line(const JsonDocument& document) {
  // Indented by nothing, every value and member stands on a line of its
  // own; a string never holds a line break of its own (it is escaped), so
  // joining the lines gives the one-line form.
  const std::string lines = document.dump(0);
  std::string out;
  out.reserve(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] != '\n') {
      out += lines[i];
    } else if (i > 0 && lines[i - 1] == ',') {
      out += ' ';
    }
  }
  return out;
}

}  // namespace pc::harness
