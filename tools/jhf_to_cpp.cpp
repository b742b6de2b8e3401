// Build-time converter: a stroked face image from a Hershey font in James
// Hurt's JHF format.
//
//   jhf_to_cpp FONT.jhf OUTPUT.cpp SYMBOL FONT_NUMBER
//
// A JHF record is a 5-character glyph number, a 3-character vertex count and
// that many pairs of characters, each character being a coordinate plus 'R'
// (so 'R' is 0); y grows downwards. The first pair is the glyph's left and
// right extent, a pair " R" lifts the pen. A record may go on over following
// lines. The records of a face are the characters 32..126 in order; records
// after those are not used.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "pc/fonts/font_text.h"
#include "pc/fonts/image_format.h"
#include "tools/image_writer.h"

namespace {

constexpr int FIRST_CHAR = 32;
constexpr int GLYPH_COUNT = 95;

struct Point {
  int x = 0;
  int y = 0;
};

struct Glyph {
  int left = 0;
  int right = 0;
  std::vector<Point> points;  // x == pc::POINT_PEN_UP lifts the pen
};

bool read_file(const char* path, std::string& text) {
  std::FILE* in = std::fopen(path, "rb");
  if (in == nullptr) return false;
  char buffer[16384] = {};
  size_t count = 0;
  while ((count = std::fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, count);
  const bool complete = std::ferror(in) == 0;
  std::fclose(in);
  return complete;
}

bool is_line_break(char c) { return c == '\n' || c == '\r'; }

// Takes the next count characters of the record at text[pos], skipping line
// breaks; false when the text ends first.
bool take_chars(const std::string& text, size_t& pos, size_t count, std::string& out) {
  out.clear();
  while (out.size() < count) {
    if (pos >= text.size()) return false;
    if (!is_line_break(text[pos])) out.push_back(text[pos]);
    ++pos;
  }
  return true;
}

bool parse_field(const std::string& field, int& value) {
  char* end = nullptr;
  const long parsed = std::strtol(field.c_str(), &end, 10);
  if (end == field.c_str() || *end != '\0' || parsed < 0 || parsed > 999) return false;
  value = static_cast<int>(parsed);
  return true;
}

bool parse_record(const std::string& text, size_t& pos, Glyph& glyph) {
  while (pos < text.size() && is_line_break(text[pos])) ++pos;
  std::string field;
  int vertex_count = 0;
  if (!take_chars(text, pos, 5, field) || !take_chars(text, pos, 3, field) || !parse_field(field, vertex_count) ||
      vertex_count < 1) {
    return false;
  }
  std::string pairs;
  if (!take_chars(text, pos, 2 * static_cast<size_t>(vertex_count), pairs)) return false;
  if (pos < text.size() && !is_line_break(text[pos])) return false;  // the count does not match the record
  for (char c : pairs) {
    if (c < ' ' || c > '~') return false;
  }
  glyph.left = pairs[0] - 'R';
  glyph.right = pairs[1] - 'R';
  for (size_t i = 2; i < pairs.size(); i += 2) {
    if (pairs[i] == ' ' && pairs[i + 1] == 'R') {
      glyph.points.push_back({pc::POINT_PEN_UP, 0});
    } else {
      glyph.points.push_back({pairs[i] - 'R', pairs[i + 1] - 'R'});
    }
  }
  return true;
}

// Face data as pc/fonts/image_format.h lays it out; the cap top and the
// baseline are the top and bottom of "H".
bool build_face_data(const std::vector<Glyph>& glyphs, std::vector<unsigned char>& data) {
  const Glyph& h = glyphs['H' - FIRST_CHAR];
  int cap_top = 127;
  int baseline = -128;
  size_t point_total = 0;
  for (const Point& p : h.points) {
    if (p.x == pc::POINT_PEN_UP) continue;
    cap_top = p.y < cap_top ? p.y : cap_top;
    baseline = p.y > baseline ? p.y : baseline;
  }
  for (const Glyph& g : glyphs) point_total += g.points.size();
  if (cap_top >= baseline || point_total > 0xFFFF) return false;
  data = {static_cast<unsigned char>(FIRST_CHAR), static_cast<unsigned char>(GLYPH_COUNT),
          static_cast<unsigned char>(static_cast<int8_t>(cap_top)),
          static_cast<unsigned char>(static_cast<int8_t>(baseline))};
  uint16_t first_point = 0;
  for (const Glyph& g : glyphs) {
    data.push_back(static_cast<unsigned char>(static_cast<int8_t>(g.left)));
    data.push_back(static_cast<unsigned char>(static_cast<int8_t>(g.right)));
    tools::append_le16(data, first_point);
    tools::append_le16(data, static_cast<uint16_t>(g.points.size()));
    first_point = static_cast<uint16_t>(first_point + g.points.size());
  }
  for (const Glyph& g : glyphs) {
    for (const Point& p : g.points) {
      data.push_back(static_cast<unsigned char>(static_cast<int8_t>(p.x)));
      data.push_back(static_cast<unsigned char>(static_cast<int8_t>(p.y)));
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: jhf_to_cpp FONT.jhf OUTPUT.cpp SYMBOL FONT_NUMBER\n");
    return 2;
  }
  const int font_number = std::atoi(argv[4]);
  if (font_number <= pc::FONT_BITMAP || font_number >= pc::FONT_COUNT) {
    std::fprintf(stderr, "jhf_to_cpp: font number %s is not a stroked face (1..%d)\n", argv[4], pc::FONT_COUNT - 1);
    return 2;
  }
  std::string text;
  if (!read_file(argv[1], text)) {
    std::perror(argv[1]);
    return 1;
  }
  std::vector<Glyph> glyphs(GLYPH_COUNT);
  size_t pos = 0;
  for (int i = 0; i < GLYPH_COUNT; ++i) {
    if (!parse_record(text, pos, glyphs[i])) {
      std::fprintf(stderr, "jhf_to_cpp: %s: bad or missing record for character %d\n", argv[1], FIRST_CHAR + i);
      return 1;
    }
  }
  std::vector<unsigned char> data;
  if (!build_face_data(glyphs, data)) {
    std::fprintf(stderr, "jhf_to_cpp: %s: no usable \"H\" or too many points\n", argv[1]);
    return 1;
  }
  const std::vector<unsigned char> image =
      tools::make_image(pc::FONT_IMAGE_MAGIC, static_cast<uint16_t>(font_number), data);
  const std::string definition = std::string("extern \"C\" const unsigned char ") + argv[3] + "[]";
  return tools::write_image_source(argv[2], argv[1], "pc/fonts/font_images.h", definition, image) ? 0 : 1;
}
