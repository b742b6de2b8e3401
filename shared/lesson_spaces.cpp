#include "shared/lesson_spaces.h"

#include <cstdlib>

char* encode_spaces(const char* lesson_text) {
  constexpr int LESSON_BYTES = 64;
  char* encoded = static_cast<char*>(std::calloc(LESSON_BYTES, 1));
  if (encoded == nullptr) return nullptr;
  for (int i = 0; i < LESSON_BYTES - 1 && lesson_text[i] != '\0'; ++i) {
    encoded[i] = lesson_text[i] == ' ' ? static_cast<char>(ENCODED_SPACE) : lesson_text[i];
  }
  return encoded;
}

void decode_spaces(char* text) {
  for (char* c = text; *c != '\0'; ++c) {
    if (static_cast<uint8_t>(*c) == ENCODED_SPACE) *c = ' ';
  }
}
