// Shared by the build-time converters: wraps converted data in the image
// header of pc/fonts/image_format.h and writes it as a C++ source file that
// defines one byte array.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "pc/fonts/image_format.h"

namespace tools {

inline void append_le16(std::vector<unsigned char>& out, uint16_t value) {
  out.push_back(static_cast<unsigned char>(value & 0xFF));
  out.push_back(static_cast<unsigned char>(value >> 8));
}

inline void append_le32(std::vector<unsigned char>& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>((value >> shift) & 0xFF));
}

inline std::vector<unsigned char> make_image(const unsigned char (&magic)[4], uint16_t number,
                                             const std::vector<unsigned char>& data) {
  std::vector<unsigned char> image(magic, magic + 4);
  append_le16(image, pc::IMAGE_FORMAT_VERSION);
  append_le16(image, number);
  append_le32(image, static_cast<uint32_t>(data.size()));
  append_le32(image, 0);  // checksum, filled in below
  image.insert(image.end(), data.begin(), data.end());
  const uint32_t checksum = pc::image_checksum(image.data(), static_cast<uint32_t>(data.size()));
  for (int i = 0; i < 4; ++i) image[12 + i] = static_cast<unsigned char>((checksum >> (8 * i)) & 0xFF);
  return image;
}

// Writes "#include <header>" and "<definition> = { bytes };" to path, through
// a temporary file so that a failed run leaves no half-written source behind.
inline bool write_image_source(const std::string& path, const std::string& origin, const std::string& header,
                               const std::string& definition, const std::vector<unsigned char>& image) {
  const std::string temporary = path + ".tmp";
  std::FILE* out = std::fopen(temporary.c_str(), "w");
  if (out == nullptr) {
    std::perror(temporary.c_str());
    return false;
  }
  std::fprintf(out, "// Generated at build time from %s; do not edit.\n", origin.c_str());
  std::fprintf(out, "#include \"%s\"\n\n%s = {", header.c_str(), definition.c_str());
  for (size_t i = 0; i < image.size(); ++i) {
    std::fprintf(out, "%s0x%02x,", i % 16 == 0 ? "\n    " : " ", image[i]);
  }
  std::fprintf(out, "\n};\n");
  const bool written = std::ferror(out) == 0;
  if (std::fclose(out) != 0 || !written || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::perror(path.c_str());
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace tools
