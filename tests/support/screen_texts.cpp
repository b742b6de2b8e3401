#include "tests/support/screen_texts.h"

namespace test_support {

const Json* find_text(const Json& shot, const std::string& text) {
  const Json* found = nullptr;
  for (const Json& t : shot["texts"].items) {
    if (t["text"].text == text) found = &t;
  }
  return found;
}

bool shows_text(const Json& shot, const std::string& text, int x, int y, int colour) {
  for (const Json& t : shot["texts"].items) {
    if (t["text"].text == text && t["x"].integer() == x && t["y"].integer() == y && t["colour"].integer() == colour &&
        t["intact"].boolean) {
      return true;
    }
  }
  return false;
}

}  // namespace test_support
