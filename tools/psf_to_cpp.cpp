// Build-time converter: the 8x8 code page 437 bitmap font image from a
// gzip-compressed PSF console font that carries a Unicode table.
//
//   psf_to_cpp FONT.psf.gz OUTPUT.cpp
//
// Each byte 0..255 takes the glyph that the font's Unicode table gives for
// the byte's code page 437 character. A byte whose character the font lacks
// stays blank, unless the programs draw it: then the conversion fails.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "pc/fonts/font_text.h"
#include "pc/fonts/image_format.h"
#include "tools/image_writer.h"

namespace {

// clang-format off
// Code page 437 byte -> Unicode code point; 0 means no character.
// two rows per high nibble of the byte; columns: low nibble 0..7, 8..F
const uint16_t CP437_TO_UNICODE[256] = {
//  x0/x8   x1/x9   x2/xA   x3/xB   x4/xC   x5/xD   x6/xE   x7/xF
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00-07
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08-0F
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10-17
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18-1F
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 20-27
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 28-2F
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 30-37
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 38-3F
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 40-47
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 48-4F
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 50-57
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 58-5F
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 60-67
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 68-6F
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 70-77
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 78-7F
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80-87
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88-8F
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90-97
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98-9F
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0-A7
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8-AF
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0-B7
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8-BF
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0-C7
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8-CF
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0-D7
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8-DF
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0-E7
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8-EF
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0-F7
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8-FF
};

// Byte ranges the programs draw: their glyphs must be in the font.
// first  last
const unsigned char REQUIRED_BYTES[][2] = {
    {0x20, 0x7E},  // printable ASCII, backquote 0x60 included
    {0x9C, 0x9C},  // pound sign
    {0xAA, 0xAA},  // not sign
    {0xC8, 0xDF},  // box drawing and blocks echoed for special key codes, full block 0xDB
};
// clang-format on

bool is_required(int byte) {
  for (const auto& range : REQUIRED_BYTES) {
    if (byte >= range[0] && byte <= range[1]) return true;
  }
  return false;
}

bool read_gzip_file(const char* path, std::vector<unsigned char>& bytes) {
  gzFile file = gzopen(path, "rb");
  if (file == nullptr) return false;
  unsigned char buffer[16384] = {};
  int count = 0;
  while ((count = gzread(file, buffer, sizeof buffer)) > 0) bytes.insert(bytes.end(), buffer, buffer + count);
  const bool complete = count == 0;
  return gzclose(file) == Z_OK && complete;
}

struct PsfFont {
  const unsigned char* glyphs = nullptr;  // glyph_count glyphs of 8 one-byte rows
  size_t glyph_count = 0;
  std::map<uint32_t, size_t> glyph_of;  // code point -> first glyph listing it
};

void note_code(PsfFont& font, uint32_t code, size_t glyph) { font.glyph_of.emplace(code, glyph); }

// PSF1: 2-byte magic, mode, glyph size in bytes; Unicode table of 16-bit
// values, each glyph's list ended by 0xFFFF, sequences after 0xFFFE skipped.
bool parse_psf1(const std::vector<unsigned char>& file, PsfFont& font) {
  const int mode = file[2];
  const size_t glyph_size = file[3];
  font.glyph_count = (mode & 0x01) != 0 ? 512 : 256;
  if (glyph_size != pc::BITMAP_GLYPH_ROWS || (mode & 0x06) == 0) return false;
  size_t pos = 4 + font.glyph_count * glyph_size;
  if (file.size() < pos) return false;
  font.glyphs = file.data() + 4;
  for (size_t glyph = 0; glyph < font.glyph_count; ++glyph) {
    bool in_sequences = false;
    for (;;) {
      if (pos + 2 > file.size()) return false;
      const uint32_t value = pc::read_le16(&file[pos]);
      pos += 2;
      if (value == 0xFFFF) break;
      if (value == 0xFFFE) in_sequences = true;
      if (!in_sequences) note_code(font, value, glyph);
    }
  }
  return true;
}

// Decodes one UTF-8 character at file[pos]; returns its length, 0 if invalid.
size_t decode_utf8(const std::vector<unsigned char>& file, size_t pos, uint32_t& code) {
  const unsigned char lead = file[pos];
  size_t length = lead < 0x80             ? 1
                  : (lead & 0xE0) == 0xC0 ? 2
                  : (lead & 0xF0) == 0xE0 ? 3
                  : (lead & 0xF8) == 0xF0 ? 4
                                          : 0;
  if (length == 0 || pos + length > file.size()) return 0;
  code = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((file[pos + i] & 0xC0) != 0x80) return 0;
    code = (code << 6) | (file[pos + i] & 0x3F);
  }
  return length;
}

// PSF2: 32-byte header with flags, glyph count and size, height and width;
// Unicode table of UTF-8 characters, each glyph's list ended by 0xFF,
// sequences after 0xFE skipped.
bool parse_psf2(const std::vector<unsigned char>& file, PsfFont& font) {
  if (file.size() < 32) return false;
  const size_t header_size = pc::read_le32(&file[8]);
  const uint32_t flags = pc::read_le32(&file[12]);
  font.glyph_count = pc::read_le32(&file[16]);
  const size_t glyph_size = pc::read_le32(&file[20]);
  const uint32_t height = pc::read_le32(&file[24]);
  const uint32_t width = pc::read_le32(&file[28]);
  if ((flags & 1) == 0 || height != 8 || width != 8 || glyph_size != pc::BITMAP_GLYPH_ROWS) return false;
  if (font.glyph_count > 65536 || header_size > file.size()) return false;
  size_t pos = header_size + font.glyph_count * glyph_size;
  if (file.size() < pos) return false;
  font.glyphs = file.data() + header_size;
  for (size_t glyph = 0; glyph < font.glyph_count; ++glyph) {
    bool in_sequences = false;
    for (;;) {
      if (pos >= file.size()) return false;
      if (file[pos] == 0xFF) {
        ++pos;
        break;
      }
      if (file[pos] == 0xFE) {
        in_sequences = true;
        ++pos;
        continue;
      }
      uint32_t code = 0;
      const size_t length = decode_utf8(file, pos, code);
      if (length == 0) return false;
      pos += length;
      if (!in_sequences) note_code(font, code, glyph);
    }
  }
  return true;
}

bool parse_psf(const std::vector<unsigned char>& file, PsfFont& font) {
  if (file.size() >= 4 && file[0] == 0x36 && file[1] == 0x04) return parse_psf1(file, font);
  if (file.size() >= 4 && file[0] == 0x72 && file[1] == 0xB5 && file[2] == 0x4A && file[3] == 0x86) {
    return parse_psf2(file, font);
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: psf_to_cpp FONT.psf.gz OUTPUT.cpp\n");
    return 2;
  }
  std::vector<unsigned char> file;
  PsfFont font;
  if (!read_gzip_file(argv[1], file) || !parse_psf(file, font)) {
    std::fprintf(stderr, "psf_to_cpp: %s is not a readable 8x8 PSF font with a Unicode table\n", argv[1]);
    return 1;
  }
  std::vector<unsigned char> data(pc::BITMAP_DATA_LENGTH, 0);
  bool complete = true;
  for (int byte = 0; byte < 256; ++byte) {
    const uint32_t code = CP437_TO_UNICODE[byte];
    const auto found = code == 0 ? font.glyph_of.end() : font.glyph_of.find(code);
    if (found == font.glyph_of.end()) {
      if (is_required(byte)) {
        std::fprintf(stderr, "psf_to_cpp: %s has no glyph for byte 0x%02X (U+%04X)\n", argv[1], byte, code);
        complete = false;
      }
      continue;
    }
    const unsigned char* rows = font.glyphs + found->second * pc::BITMAP_GLYPH_ROWS;
    for (size_t row = 0; row < pc::BITMAP_GLYPH_ROWS; ++row) data[byte * pc::BITMAP_GLYPH_ROWS + row] = rows[row];
  }
  if (!complete) return 1;
  const std::vector<unsigned char> image = tools::make_image(pc::FONT_IMAGE_MAGIC, pc::FONT_BITMAP, data);
  return tools::write_image_source(argv[2], argv[1], "pc/fonts/font_images.h",
                                   "const unsigned char pc::bitmap_font_image[]", image)
             ? 0
             : 1;
}
