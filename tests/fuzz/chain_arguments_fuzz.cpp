// The lesson text of the chain's arguments, as the lesson runner takes it:
// the arguments copied into their 64-byte buffers, the spaces decoded, the
// attempt begun on the text and typed through with the keys of the last
// argument, its figures worked out; and the text encoded again for a
// hand-over. The input is the argument list, its arguments split at zero
// bytes.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "lesson/score.h"
#include "shared/chain_arguments.h"
#include "shared/lesson_spaces.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

constexpr int MAX_ARGUMENTS = 8;

// A buffer of exactly ARGUMENT_BYTES on the heap, so that a byte written
// past it is caught.
struct ArgumentBuffer {
  char* bytes = new char[ARGUMENT_BYTES]();
  ArgumentBuffer() = default;
  ~ArgumentBuffer() { delete[] bytes; }
  ArgumentBuffer(const ArgumentBuffer&) = delete;
  ArgumentBuffer& operator=(const ArgumentBuffer&) = delete;
};

void type_attempt(const char* lesson_text, const std::string& keys) {
  Attempt attempt;
  begin_attempt(attempt, lesson_text);
  fuzz::require(attempt.length <= MAX_LESSON_KEYS, "an attempt holds at most 63 keys");
  uint32_t now_ms = 0;
  for (const char key : keys) {
    now_ms += static_cast<uint8_t>(key) * 37U;
    record_press(attempt, static_cast<uint8_t>(key), now_ms);
  }
  stop_attempt(attempt);
  Figures figures;
  work_out_figures(attempt, figures);
  fuzz::require(figures.keys_done <= figures.keys_in_lesson, "no more keys done than the lesson holds");
  fuzz::require(figures.accuracy_percent >= 0 && figures.accuracy_percent <= 100, "accuracy is a percentage");
  fuzz::require(figures.keys_per_minute >= 0 && figures.words_per_minute >= 0, "speeds are not negative");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {  // NOLINT(readability-identifier-naming)
  std::vector<std::string> arguments = {"lesson"};
  fuzz::Input input(data, size);
  while (!input.empty() && arguments.size() < MAX_ARGUMENTS) {
    std::string argument;
    for (char c = static_cast<char>(input.byte()); c != '\0'; c = static_cast<char>(input.byte())) {
      argument += c;
      if (input.empty()) break;
    }
    arguments.push_back(argument);
  }
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(arguments.size());

  ArgumentBuffer lesson_text;
  for (int n = 1; n <= argc; ++n) {
    ArgumentBuffer buffer;
    const bool fits = n < argc && arguments[n].size() < ARGUMENT_BYTES;
    fuzz::require(copy_argument(argc, argv.data(), n, buffer.bytes) == fits, "an argument is copied when it fits");
    if (fits) fuzz::require(arguments[n] == buffer.bytes, "a copied argument is the whole argument");
    if (fits && n == 3) std::memcpy(lesson_text.bytes, buffer.bytes, ARGUMENT_BYTES);
  }

  decode_spaces(lesson_text.bytes);
  type_attempt(lesson_text.bytes, arguments.back());

  char* encoded = encode_spaces(lesson_text.bytes);
  fuzz::require(encoded != nullptr, "a lesson text can be encoded");
  fuzz::require(std::strchr(encoded, ' ') == nullptr, "an encoded text holds no space");
  decode_spaces(encoded);
  fuzz::require(std::strcmp(encoded, lesson_text.bytes) == 0, "decoding gives back the text");
  // The hand-over that uses an encoded text ends the process; here it goes.
  std::free(encoded);
  return 0;
}
