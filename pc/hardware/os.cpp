#include "pc/hardware/os.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

namespace pc {
namespace {

// The first byte of a start-failure line: no report of a running program
// begins with it.
constexpr char START_FAILED = '\x01';

}  // namespace

void append_decimal(char* line, size_t& used, size_t size, int value) {
  char digits[12];
  int n = 0;
  unsigned v = value < 0 ? 0u : static_cast<unsigned>(value);
  do {
    digits[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v > 0 && n < 11);
  while (n > 0 && used + 1 < size) line[used++] = digits[--n];
}

int64_t monotonic_us() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

void sleep_us(int64_t us) {
  if (us <= 0) return;
  timespec left{static_cast<time_t>(us / 1000000), static_cast<long>(us % 1000000) * 1000L};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

int parse_descriptor(const char* text) {
  if (text == nullptr) return -1;
  char* end = nullptr;
  errno = 0;
  const long fd = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || errno != 0 || fd < 0 || fd > 65535) return -1;
  return static_cast<int>(fd);
}

void report_start_failure(int fd, StartStage stage, int error_number) {
  char text[32];
  size_t len = 0;
  text[len++] = START_FAILED;
  append_decimal(text, len, sizeof text, stage);
  text[len++] = ' ';
  append_decimal(text, len, sizeof text, error_number);
  text[len++] = '\n';
  ssize_t ignored = write(fd, text, len);
  (void)ignored;
  _exit(127);
}

bool parse_start_failure(const std::string& line, StartStage& stage, int& error_number) {
  if (line.empty() || line[0] != START_FAILED) return false;
  char* end = nullptr;
  const long s = std::strtol(line.c_str() + 1, &end, 10);
  if (s != STAGE_CWD && s != STAGE_EXEC) return false;
  const long e = std::strtol(end, &end, 10);
  if (*end != '\0' && *end != '\n') return false;
  stage = static_cast<StartStage>(s);
  error_number = static_cast<int>(e);
  return true;
}

}  // namespace pc
