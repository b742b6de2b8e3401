// The resident memory one keyboard's word list adds to a fresh process, as
// the lesson runner holds it: the process's resident set (VmRSS) before the
// list is read and after it is read and a line made from it, in KiB, on one
// line: "before after".
//   course-words-memory WORD_DATA
#include <cstdio>
#include <string>

#include "bench/programs/resident_memory.h"
#include "course/line_maker.h"
#include "course/word_list.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const long before = resident_kib();
  course::WordList list;
  std::string why;
  if (!course::read_word_list(argv[1], pc::KEYBOARD_UK, list, why)) {
    std::fprintf(stderr, "course-words-memory: %s\n", why.c_str());
    return 1;
  }
  const std::string line = course::make_line(list, "asdfjkle", 'e', 1);
  std::printf("%ld %ld %zu\n", before, resident_kib(), line.size());
  return 0;
}
