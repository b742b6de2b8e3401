#include "course/word_list.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "course/word_data_format.h"
#include "shared/keyboard_layouts.h"

namespace course {

namespace {

// The file's bytes, read with every step checked against their end.
class Reader {
 public:
  explicit Reader(const std::string& bytes) : bytes_(bytes) {}
  bool take(void* out, size_t count) {
    const char* from = pass(count);
    if (from != nullptr) std::memcpy(out, from, count);
    return from != nullptr;
  }
  // The next count bytes where they lie, passed over; nullptr when fewer
  // are left.
  const char* pass(size_t count) {
    if (count > bytes_.size() - at_) return nullptr;
    const char* at = bytes_.data() + at_;
    at_ += count;
    return at;
  }
  bool u8(uint8_t& value) { return take(&value, 1); }
  bool u32(uint32_t& value) {
    unsigned char b[4] = {};
    if (!take(b, 4)) return false;
    value = b[0] | (b[1] << 8u) | (b[2] << 16u) | (static_cast<uint32_t>(b[3]) << 24u);
    return true;
  }
  size_t at() const { return at_; }
  size_t left() const { return bytes_.size() - at_; }

 private:
  const std::string& bytes_;
  size_t at_ = 0;
};

enum class WordRead { whole, cut_short, damaged, not_letters };

// The word being read, in place of the one before it: a word shares its
// first letters with the word before, so only the rest is copied in and
// looked at (the shared letters were checked with that word).
struct Word {
  char letters[MAX_WORD_LETTERS] = {};
  size_t size = 0;
  std::string_view view() const { return {letters, size}; }
};

// A word kept as the letters it shares with the word before and the rest;
// word holds the word before and then this one, and rising says whether
// this one comes after it alphabetically (the shared letters being the
// same, the rest of each decides).
WordRead read_word(Reader& in, Word& word, bool& rising) {
  uint8_t shared = 0, further = 0;
  if (!in.u8(shared) || !in.u8(further)) return WordRead::cut_short;
  if (shared > word.size || further == 0 || shared + further > MAX_WORD_LETTERS) return WordRead::damaged;
  const char* rest = in.pass(further);
  if (rest == nullptr) return WordRead::cut_short;
  rising = std::string_view(rest, further) > std::string_view(word.letters + shared, word.size - shared);
  std::memcpy(word.letters + shared, rest, further);
  word.size = shared + size_t{further};
  const auto letter = [](char c) { return c >= 'a' && c <= 'z'; };
  return std::all_of(word.letters + shared, word.letters + word.size, letter) ? WordRead::whole : WordRead::not_letters;
}

const char* word_failure(WordRead got) {
  switch (got) {
    case WordRead::cut_short: return "the file is cut short";
    case WordRead::damaged: return "the file is damaged (a word's length)";
    case WordRead::not_letters: return "the file is damaged (a word with characters outside a-z)";
    case WordRead::whole: break;
  }
  return nullptr;
}

// The letters this keyboard has a key for, as bits (c - 'a').
// The spelling of each keyboard's course (indexed by pc::KeyboardLayout):
// the US one on the US keyboard and the layouts made for it, the UK one on
// the UK, German and French keyboards.
constexpr uint8_t KEYBOARD_SPELLINGS[pc::KEYBOARD_LAYOUT_COUNT] = {
    SPELLING_UK,  // UK
    SPELLING_US,  // US
    SPELLING_US,  // Dvorak
    SPELLING_US,  // Colemak
    SPELLING_US,  // Colemak-DH
    SPELLING_UK,  // German
    SPELLING_UK,  // French
};

uint32_t keyboard_letters(pc::KeyboardLayout layout) {
  uint32_t letters = 0;
  for (char c = 'a'; c <= 'z'; ++c) {
    if (key_of_code(layout, static_cast<uint8_t>(c - 'a' + 'A')) != nullptr)
      letters |= 1u << static_cast<unsigned>(c - 'a');
  }
  return letters;
}

uint32_t letter_set(std::string_view word) {
  uint32_t set = 0;
  for (char c : word) set |= 1u << static_cast<unsigned>(c - 'a');
  return set;
}

bool read_file(const std::string& path, std::string& bytes, std::string& why) {
  const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) {
    why = errno == ENOENT ? std::string("the file is missing")
                          : std::string("the file cannot be opened (") + std::strerror(errno) + ")";
    return false;
  }
  struct stat status = {};
  if (fstat(fileno(file.get()), &status) != 0 || !S_ISREG(status.st_mode)) {
    why = "it is not a file";
    return false;
  }
  if (static_cast<uint64_t>(status.st_size) > MAX_WORD_DATA_BYTES) {
    why = "the file is too large to be word data";
    return false;
  }
  bytes.resize(static_cast<size_t>(status.st_size));
  if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
    why = std::string("the file cannot be read (") + std::strerror(ferror(file.get()) != 0 ? errno : EIO) + ")";
    return false;
  }
  return true;
}

// Checks and takes the bytes into list; the reason when they are not word data.
bool parse(const std::string& bytes, pc::KeyboardLayout layout, WordList& list, std::string& why) {
  const char* const cut_short = "the file is cut short";
  const auto refuse = [&why](const char* reason) {
    why = reason;
    return false;
  };
  Reader in(bytes);
  char magic[sizeof WORD_DATA_MAGIC] = {};
  if (!in.take(magic, sizeof magic) || std::memcmp(magic, WORD_DATA_MAGIC, sizeof magic) != 0) {
    return refuse("the file is not word data");
  }
  uint32_t level_count = 0;
  if (!in.u32(level_count)) return refuse(cut_short);
  if (level_count == 0 || level_count > MAX_LEVELS) return refuse("the file is damaged (level count)");
  for (uint32_t l = 0; l < level_count; ++l) {
    uint8_t number = 0;
    if (!in.u8(number)) return refuse(cut_short);
    if (l > 0 && number <= list.level_numbers.back()) return refuse("the file is damaged (levels)");
    list.level_numbers.push_back(number);
  }

  uint32_t word_count = 0;
  if (!in.u32(word_count)) return refuse(cut_short);
  // Each word takes at least four bytes.
  if (word_count > MAX_WORDS) return refuse("the file is damaged (word count)");
  if (word_count > in.left() / 4) return refuse(cut_short);
  const uint8_t spelling = KEYBOARD_SPELLINGS[pc::known_keyboard_layout(layout)];
  const uint32_t has_keys = keyboard_letters(layout);
  list.level_ends.assign(level_count, 0);
  list.letters.reserve(bytes.size());
  list.ends.reserve(word_count);
  list.letter_sets.reserve(word_count);
  Word word;
  bool rising = false;
  uint32_t level_before = 0;
  for (uint32_t i = 0; i < word_count; ++i) {
    uint8_t flags = 0;
    if (!in.u8(flags)) return refuse(cut_short);
    const uint32_t level = (flags >> LEVEL_SHIFT) & LEVEL_BITS;
    const uint8_t spellings = flags & SPELLING_BITS;
    if (spellings == 0 || level >= level_count || level < level_before || (flags >> (LEVEL_SHIFT + 3)) != 0)
      return refuse("the file is damaged (a word's flags)");
    const WordRead got = read_word(in, word, rising);
    if (got != WordRead::whole) return refuse(word_failure(got));
    if (level == level_before && i > 0 && !rising) return refuse("the file is damaged (words out of order)");
    level_before = level;
    const uint32_t letters = letter_set(word.view());
    if ((letters & ~has_keys) != 0) continue;
    if ((spellings & spelling) != 0) {
      list.letters.append(word.letters, word.size);
      list.ends.push_back(static_cast<uint32_t>(list.letters.size()));
      list.letter_sets.push_back(letters);
      list.level_ends[level] = static_cast<uint32_t>(list.ends.size());
    } else {
      list.other_spellings.emplace_back(word.view());
    }
  }
  // A level without words of this spelling ends where the one before it does.
  for (uint32_t l = 1; l < level_count; ++l) list.level_ends[l] = std::max(list.level_ends[l], list.level_ends[l - 1]);

  uint32_t blocked_count = 0;
  if (!in.u32(blocked_count)) return refuse(cut_short);
  if (blocked_count > MAX_BLOCKED) return refuse("the file is damaged (blocked count)");
  if (blocked_count > in.left() / 3) return refuse(cut_short);
  word = Word{};
  for (uint32_t i = 0; i < blocked_count; ++i) {
    const WordRead got = read_word(in, word, rising);
    if (got != WordRead::whole) return refuse(word_failure(got));
    if (i > 0 && !rising) return refuse("the file is damaged (words out of order)");
    list.blocked.emplace_back(word.view());
  }

  list.trigram_counts.resize(TRIGRAMS);
  for (uint32_t& count : list.trigram_counts) {
    if (!in.u32(count)) return refuse(cut_short);
  }
  const uint32_t sum = fnv1a(reinterpret_cast<const unsigned char*>(bytes.data()), in.at());
  uint32_t checksum = 0;
  if (!in.u32(checksum)) return refuse(cut_short);
  if (in.left() != 0) return refuse("the file is damaged (bytes after its end)");
  if (checksum != sum) return refuse("the file is damaged (checksum)");
  std::sort(list.other_spellings.begin(), list.other_spellings.end());
  list.letters.shrink_to_fit();
  list.ends.shrink_to_fit();
  list.letter_sets.shrink_to_fit();
  return true;
}

}  // namespace

std::string_view WordList::word(size_t i) const {
  const uint32_t begin = i == 0 ? 0 : ends[i - 1];
  return std::string_view(letters).substr(begin, ends[i] - begin);
}

bool WordList::knows(std::string_view word) const {
  uint32_t begin = 0;
  for (uint32_t end : level_ends) {
    // Alphabetical within a level: the first of them not before word.
    uint32_t low = begin, high = end;
    while (low < high) {
      const uint32_t middle = low + (high - low) / 2;
      if (this->word(middle) < word) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    if (low < end && this->word(low) == word) return true;
    begin = end;
  }
  return std::binary_search(other_spellings.begin(), other_spellings.end(), word) ||
         std::binary_search(blocked.begin(), blocked.end(), word);
}

std::string word_data_path(const std::string& program_folder) {
  // build/bin/../share, else the install's lib/nimotak/../../share.
  std::string in_build = program_folder + "/../share/nimotak-trainer/course-words.bin";
  struct stat status = {};
  if (stat(in_build.c_str(), &status) == 0) return in_build;
  return program_folder + "/../../share/nimotak-trainer/course-words.bin";
}

bool read_word_list(const std::string& path, pc::KeyboardLayout layout, WordList& list, std::string& why) {
  list = WordList{};
  std::string bytes;
  if (read_file(path, bytes, why) && parse(bytes, layout, list, why)) return true;
  list = WordList{};
  return false;
}

}  // namespace course
