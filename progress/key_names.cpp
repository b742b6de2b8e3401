#include "progress/key_names.h"

namespace {

struct NamedKey {
  uint8_t code;
  const char* name;
};

// clang-format off
const NamedKey named_keys[] = {
  // code  name
  {' ',  "Space"},
  {200,  "Ctrl"},
  {201,  "Left Shift"},
  {202,  "Alt"},
  {203,  "Caps Lock"},
  {204,  "F1"},  {205, "F2"},  {206, "F3"},  {207, "F4"},  {208, "F5"},  {209, "F6"},
  {210,  "F7"},  {211, "F8"},  {212, "F9"},  {213, "F10"}, {214, "F11"}, {215, "F12"},
  {217,  "Right Shift"},
  {220,  "Esc"},
  {221,  "Backspace"},
  {222,  "Tab"},
  {223,  "Enter"},
};
// clang-format on

}  // namespace

std::string key_name(uint8_t code) {
  for (const NamedKey& k : named_keys) {
    if (k.code == code) return k.name;
  }
  if (code > ' ' && code < 127) return std::string(1, static_cast<char>(code));
  return "code " + std::to_string(code);
}
