#include "course/line_maker.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

namespace course {

namespace {

// Made-up words: as long as most real words of a line, and short enough to
// read at a glance.
constexpr size_t MIN_MADE_UP_LETTERS = 2;
constexpr size_t MAX_MADE_UP_LETTERS = 7;
// Tries at a made-up word before the line is left shorter.
constexpr int MADE_UP_TRIES = 400;
// A letter follows two others in a made-up word only when real words have it
// so at least this often: a pair seen once or twice is often a loan word's.
constexpr uint32_t MIN_TRIGRAM_COUNT = 3;
// A word of level l is drawn 1 / LEVEL_WEIGHT_STEP^l as often as one of the
// commonest level.
constexpr double LEVEL_WEIGHT_STEP = 8;
// Until a made-up word holds the focus, the focus is drawn this many times as
// often as the model has it (only where the model has it at all): a rare
// letter would otherwise be in too few of the words drawn.
constexpr uint32_t FOCUS_PULL = 16;
// A line stops growing once this long (it then lies between this and
// MAX_LINE_CHARACTERS).
constexpr size_t LINE_FULL = LINE_CHARACTERS - 2;

// splitmix64: the same numbers for a seed on every machine and library.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30u)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27u)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31u);
  }
  // 0 <= result < limit (limit > 0).
  uint64_t below(uint64_t limit) { return next() % limit; }
  double unit() { return static_cast<double>(next() >> 11u) * 0x1.0p-53; }

 private:
  uint64_t state_;
};

uint32_t letter_bit(char c) { return 1u << static_cast<unsigned>(c - 'a'); }

bool is_vowel(char c) {
  for (char vowel : {'a', 'e', 'i', 'o', 'u', 'y'}) {
    if (c == vowel) return true;
  }
  return false;
}

class LineBuilder {
 public:
  bool empty() const { return line_.empty(); }
  bool full() const { return line_.size() >= LINE_FULL; }
  bool fits(size_t letters) const {
    return (line_.empty() ? letters : line_.size() + 1 + letters) <= MAX_LINE_CHARACTERS;
  }
  bool holds(std::string_view word) const {
    for (size_t begin = 0; begin < line_.size();) {
      size_t end = line_.find(' ', begin);
      if (end == std::string::npos) end = line_.size();
      if (std::string_view(line_).substr(begin, end - begin) == word) return true;
      begin = end + 1;
    }
    return false;
  }
  void add(std::string_view word) {
    if (!line_.empty()) line_ += ' ';
    line_ += word;
  }
  // The line, once no more words are added.
  std::string take() { return std::move(line_); }

 private:
  std::string line_;
};

// The real words that can be typed with the open letters (holding the focus
// when one is given), grouped by level: level l's are at
// [starts[l], starts[l + 1]).
struct RealWords {
  std::vector<uint32_t> words;
  std::vector<uint32_t> starts;
};

RealWords real_words(const WordList& list, uint32_t open, uint32_t focus) {
  RealWords real;
  size_t begin = 0;
  for (uint32_t end : list.level_ends) {
    real.starts.push_back(static_cast<uint32_t>(real.words.size()));
    for (size_t i = begin; i < end; ++i) {
      const uint32_t letters = list.letter_sets[i];
      if ((letters & ~open) == 0 && (letters & focus) == focus) real.words.push_back(static_cast<uint32_t>(i));
    }
    begin = end;
  }
  real.starts.push_back(static_cast<uint32_t>(real.words.size()));
  return real;
}

// Draws the real words without putting one back, commoner levels more
// often, and adds those that fit until the line is full.
void add_real_words(const WordList& list, RealWords real, Random& random, LineBuilder& line) {
  const size_t levels = real.starts.size() - 1;
  std::vector<double> weights(levels, 1);
  for (size_t l = 1; l < levels; ++l) weights[l] = weights[l - 1] / LEVEL_WEIGHT_STEP;
  // Drawn words too long for the room left before the line gives up.
  constexpr int MAX_MISSES = 100;
  for (int misses = 0; !line.full() && misses < MAX_MISSES;) {
    double total = 0;
    for (size_t l = 0; l < levels; ++l) total += weights[l] * (real.starts[l + 1] - real.starts[l]);
    if (total <= 0) return;
    double pick = random.unit() * total;
    size_t level = 0;
    while (level + 1 < levels && (pick -= weights[level] * (real.starts[level + 1] - real.starts[level])) >= 0) ++level;
    // A level emptied by rounding: take the last with words left.
    while (real.starts[level + 1] == real.starts[level]) level = level == 0 ? levels - 1 : level - 1;
    // The drawn word moves to its level's front, which then closes over it.
    const uint32_t first = real.starts[level];
    const uint64_t at = first + random.below(real.starts[level + 1] - first);
    std::swap(real.words[first], real.words[at]);
    ++real.starts[level];
    const std::string_view word = list.word(real.words[first]);
    if (line.fits(word.size()) && !line.holds(word)) {
      line.add(word);
    } else {
      ++misses;
    }
  }
}

// One word drawn from the letter model, letter by letter, of the open
// letters only; empty when the model leads nowhere.
std::string draw_word(const WordList& list, uint32_t open, uint32_t focus, Random& random) {
  std::string word;
  int a = WORD_EDGE, b = WORD_EDGE;
  while (true) {
    uint64_t total = 0;
    uint32_t counts[MODEL_SYMBOLS] = {};
    for (int c = 0; c < MODEL_SYMBOLS; ++c) {
      const bool allowed = c == WORD_EDGE ? word.size() >= MIN_MADE_UP_LETTERS
                                          : word.size() < MAX_MADE_UP_LETTERS && (open & (1u << c)) != 0;
      const uint32_t count = list.trigram_counts[trigram_index(a, b, c)];
      if (allowed && count >= MIN_TRIGRAM_COUNT) counts[c] = (focus & (1u << c)) != 0 ? count * FOCUS_PULL : count;
      total += counts[c];
    }
    if (total == 0) return {};
    uint64_t pick = random.below(total);
    int c = 0;
    while (pick >= counts[c]) pick -= counts[c++];
    if (c == WORD_EDGE) return word;
    word += static_cast<char>('a' + c);
    focus &= ~(1u << c);
    a = b;
    b = c;
  }
}

// A made-up word holding a blocked word can read as meant: "slaxass".
bool holds_blocked(const WordList& list, const std::string& word) {
  for (const std::string& blocked : list.blocked) {
    if (word.find(blocked) != std::string::npos) return true;
  }
  return false;
}

// Made-up words until the line is full or the model gives no more: each
// holds the focus, a vowel, no word of the list and no blocked word.
void add_made_up_words(const WordList& list, uint32_t open, uint32_t focus, Random& random, LineBuilder& line) {
  for (int tries = 0; tries < MADE_UP_TRIES && !line.full(); ++tries) {
    const std::string word = draw_word(list, open, focus, random);
    if (word.empty() || !line.fits(word.size())) continue;
    uint32_t letters = 0;
    bool vowel = false;
    for (char c : word) {
      letters |= letter_bit(c);
      vowel = vowel || is_vowel(c);
    }
    if ((letters & focus) != focus || !vowel || line.holds(word) || list.knows(word) || holds_blocked(list, word))
      continue;
    line.add(word);
  }
}

}  // namespace

std::string make_line(const WordList& list, const std::string& open_letters, char focus, uint64_t seed) {
  uint32_t open = 0;
  for (char c : open_letters) {
    if (c >= 'a' && c <= 'z') open |= letter_bit(c);
  }
  const uint32_t focus_bit = focus >= 'a' && focus <= 'z' && (open & letter_bit(focus)) != 0 ? letter_bit(focus) : 0;
  Random random(seed);
  LineBuilder line;
  // Where no word, real or made up, can hold the focus, the line is made
  // without it.
  for (uint32_t need : {focus_bit, 0u}) {
    const RealWords real = real_words(list, open, need);
    const bool made_up = real.words.size() < MIN_REAL_WORDS;
    add_real_words(list, real, random, line);
    if (made_up) add_made_up_words(list, open, need, random, line);
    if (!line.empty()) break;
  }
  return line.take();
}

uint64_t line_seed() {
  const char* text = std::getenv(SEED_VARIABLE);
  if (text != nullptr && *text >= '0' && *text <= '9') {
    char* end = nullptr;
    errno = 0;
    const unsigned long long seed = std::strtoull(text, &end, 10);
    if (*end == '\0' && errno == 0) return seed;
  }
  return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace course
