// Spaces of a lesson text become 0xFF for the command line.
#include "shared/lesson_spaces.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(EncodeSpaces, ReplacesEverySpaceAndNothingElse) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"ASDF JKL", "ASDF\xFFJKL"},
      {"  A ",
       "\xFF\xFF"
       "A\xFF"},
      {"QWERTY", "QWERTY"},
      {"", ""},
      {"\xC8\xDF\x20\x7F", "\xC8\xDF\xFF\x7F"},
  };
  for (const Case& c : cases) {
    char* encoded = encode_spaces(c.in.c_str());
    ASSERT_NE(encoded, nullptr);
    EXPECT_EQ(std::string(encoded), c.out);
    std::free(encoded);
  }
}

TEST(EncodeSpaces, KeepsAtMost63Bytes) {
  const std::string long_text(100, ' ');
  char* encoded = encode_spaces(long_text.c_str());
  ASSERT_NE(encoded, nullptr);
  EXPECT_EQ(std::string(encoded), std::string(63, '\xFF'));
  std::free(encoded);
}

}  // namespace
