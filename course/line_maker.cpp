#include "course/line_maker.h"

namespace course {

std::string make_line(const WordList& list, const std::string& open_letters, char focus, uint64_t seed) {
  (void)list;
  (void)seed;
  (void)focus;
  return open_letters;
}

uint64_t line_seed() { return 0; }

}  // namespace course
