#include "tests/support/json.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace test_support {
namespace {

const Json null_json;

struct Parser {
  const std::string& s;
  size_t i = 0;

  [[noreturn]] void fail(const char* what) {
    throw std::runtime_error(std::string("json: ") + what + " at " + std::to_string(i));
  }
  void space() {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\n' || s[i] == '\r' || s[i] == '\t')) ++i;
  }
  bool take(char c) {
    space();
    if (i < s.size() && s[i] == c) {
      ++i;
      return true;
    }
    return false;
  }
  void expect(char c) {
    if (!take(c)) fail("unexpected character");
  }
  void put_code_point(std::string& out, unsigned cp) {
    if (cp < 0x100) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  // Reads one UTF-8 sequence of the document as a code point.
  unsigned utf8_code_point() {
    const unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
    unsigned cp = c & (0x3F >> more);
    while (more-- > 0) {
      if (i >= s.size()) fail("cut UTF-8");
      cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
  }
  std::string string() {
    expect('"');
    std::string out;
    while (i < s.size() && s[i] != '"') {
      if (s[i] == '\\') {
        ++i;
        if (i >= s.size()) fail("cut escape");
        const char e = s[i++];
        switch (e) {
          case 'n': out += '\n'; break;
          case 't': out += '\t'; break;
          case 'r': out += '\r'; break;
          case 'b': out += '\b'; break;
          case 'f': out += '\f'; break;
          case 'u': {
            if (i + 4 > s.size()) fail("cut \\u");
            put_code_point(out, static_cast<unsigned>(std::strtoul(s.substr(i, 4).c_str(), nullptr, 16)));
            i += 4;
            break;
          }
          default: out += e;
        }
      } else {
        put_code_point(out, utf8_code_point());
      }
    }
    expect('"');
    return out;
  }
  Json value() {
    space();
    if (i >= s.size()) fail("end of text");
    Json j;
    const char c = s[i];
    if (c == '{') {
      ++i;
      j.kind = Json::OBJECT;
      if (take('}')) return j;
      do {
        space();
        std::string key = string();
        expect(':');
        j.fields[key] = value();
      } while (take(','));
      expect('}');
    } else if (c == '[') {
      ++i;
      j.kind = Json::ARRAY;
      if (take(']')) return j;
      do j.items.push_back(value());
      while (take(','));
      expect(']');
    } else if (c == '"') {
      j.kind = Json::STRING;
      j.text = string();
    } else if (s.compare(i, 4, "true") == 0 || s.compare(i, 5, "false") == 0) {
      j.kind = Json::BOOL;
      j.boolean = s[i] == 't';
      i += j.boolean ? 4 : 5;
    } else if (s.compare(i, 4, "null") == 0) {
      i += 4;
    } else {
      char* end = nullptr;
      j.kind = Json::NUMBER;
      j.number = std::strtod(s.c_str() + i, &end);
      if (end == s.c_str() + i) fail("not a value");
      i = static_cast<size_t>(end - s.c_str());
    }
    return j;
  }
};

}  // namespace

const Json& Json::operator[](const std::string& key) const {
  const auto it = fields.find(key);
  return it == fields.end() ? null_json : it->second;
}

const Json& Json::operator[](size_t index) const { return index < items.size() ? items[index] : null_json; }

Json parse_json(const std::string& text) {
  Parser p{text};
  Json j = p.value();
  p.space();
  if (p.i != text.size()) p.fail("text after the value");
  return j;
}

Json read_json_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::stringstream ss;
  ss << in.rdbuf();
  return parse_json(ss.str());
}

}  // namespace test_support
