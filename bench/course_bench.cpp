// The typing course's library at the sizes a learner reaches: a line made
// from the word data with 7, 12 and 26 letters open, the word data read for
// a keyboard (part of the course's start), the course's state worked out
// from the last 2,000 course lines, and the resident memory the word data
// takes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "course/course_state.h"
#include "course/letter_order.h"
#include "course/line_maker.h"
#include "course/word_list.h"

namespace {

// The history the lesson runner passes: its last 2,000 course lines of
// about 50 letters each.
constexpr int HISTORY_LINES = 2000;
constexpr int LETTERS_A_LINE = 50;

std::string data_path() {
  std::string self(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", self.data(), self.size());
  if (length <= 0) std::abort();
  self.resize(static_cast<size_t>(length));
  return course::word_data_path(self.substr(0, self.rfind('/')));
}

const course::WordList& uk_list() {
  static const course::WordList list = [] {
    course::WordList l;
    std::string why;
    if (!course::read_word_list(data_path(), pc::KEYBOARD_UK, l, why)) std::abort();
    return l;
  }();
  return list;
}

// A line with the first `open` letters of the UK order, aimed at the newest.
void BM_MakeLine(benchmark::State& state) {
  const course::WordList& list = uk_list();
  const std::string open(course::letter_order(pc::KEYBOARD_UK), static_cast<size_t>(state.range(0)));
  uint64_t seed = 1;
  for (auto _ : state) benchmark::DoNotOptimize(course::make_line(list, open, open.back(), seed++));
}
BENCHMARK(BM_MakeLine)->Arg(7)->Arg(12)->Arg(26)->Unit(benchmark::kMicrosecond);

void BM_ReadWordList(benchmark::State& state) {
  const std::string path = data_path();
  for (auto _ : state) {
    course::WordList list;
    std::string why;
    if (!course::read_word_list(path, pc::KEYBOARD_UK, list, why)) state.SkipWithError(why.c_str());
    benchmark::DoNotOptimize(list.letters.data());
  }
}
BENCHMARK(BM_ReadWordList)->Unit(benchmark::kMillisecond);

void BM_WorkOutCourse(benchmark::State& state) {
  const char* order = course::letter_order(pc::KEYBOARD_UK);
  std::vector<course::LetterPress> history;
  history.reserve(HISTORY_LINES * LETTERS_A_LINE);
  for (int i = 0; i < HISTORY_LINES * LETTERS_A_LINE; ++i) {
    history.push_back({order[i % 12], static_cast<uint32_t>(150 + i % 300), i % 23 != 0});
  }
  for (auto _ : state) benchmark::DoNotOptimize(course::work_out_course(order, 12, history, 175));
}
BENCHMARK(BM_WorkOutCourse)->Unit(benchmark::kMillisecond);

long resident_kib() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return 0;
}

// The resident memory one keyboard's word list adds to a process, as the
// lesson runner holds it: once, read afresh (the other benchmarks run after
// this one's reading).
void BM_WordListResidentMemory(benchmark::State& state) {
  const std::string path = data_path();
  for (auto _ : state) {
    const long before = resident_kib();
    course::WordList list;
    std::string why;
    if (!course::read_word_list(path, pc::KEYBOARD_UK, list, why)) state.SkipWithError(why.c_str());
    state.counters["resident_KiB"] = static_cast<double>(resident_kib() - before);
    state.counters["held_KiB"] =
        static_cast<double>(list.letters.capacity() +
                            4 * (list.ends.capacity() + list.letter_sets.capacity() + list.trigram_counts.capacity())) /
        1024;
  }
}
BENCHMARK(BM_WordListResidentMemory)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
