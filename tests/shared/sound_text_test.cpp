// The decimal conversion of the sound text.
#include "shared/sound_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DecimalValue, KeepsTheLow16BitsWithoutOverflow) {
  struct Case {
    std::string text;
    int16_t value;
  };
  const Case cases[] = {
      {"0", 0},        {"1", 1},     {"7", 7},         {"007", 7},
      {"  \t42x", 42}, {"+5", 5},    {"-5", -5},       {"--5", 0},
      {"off", 0},      {"", 0},      {"32767", 32767}, {"32768", -32768},
      {"65535", -1},   {"65536", 0}, {"-65537", -1},   {std::string(40, '9'), -1},
  };
  for (const Case& c : cases) EXPECT_EQ(decimal_value(c.text.c_str()), c.value) << c.text;
  EXPECT_EQ(decimal_value(nullptr), 0);
}

}  // namespace
