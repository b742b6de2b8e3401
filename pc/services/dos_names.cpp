#include "pc/services/dos_names.h"

#include <cstddef>
#include <cstring>

namespace pc {
namespace {

constexpr int BASE_CHARS = 8;
constexpr int EXTENSION_CHARS = 3;

// Characters DOS allows in a name besides letters, digits and bytes above
// 127.
bool is_name_char(unsigned char c) {
  if (c >= 128) return true;
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return std::strchr("!#$%&'()-@^_`{}~", c) != nullptr;
}

}  // namespace

bool is_dos_name(const char* name) {
  if (name == nullptr) return false;
  const char* dot = std::strchr(name, '.');
  const size_t base = dot == nullptr ? std::strlen(name) : static_cast<size_t>(dot - name);
  const size_t extension = dot == nullptr ? 0 : std::strlen(dot + 1);
  if (base < 1 || base > BASE_CHARS || extension > EXTENSION_CHARS) return false;
  if (dot != nullptr && extension == 0) return false;
  for (const char* p = name; *p != '\0'; ++p) {
    if (p != dot && !is_name_char(static_cast<unsigned char>(*p))) return false;
  }
  return true;
}

}  // namespace pc
