// Build-time converter: the course's word data from the scowl word lists.
//
//   scowl_to_words SCOWL_FOLDER LEVELS BLOCKLIST OUTPUT
//
// LEVELS names the lists' commonness levels to take, commonest first, e.g.
// 10,20,35. Of each level it takes english-words.N (both spellings),
// british-words.N (the UK spelling) and american-words.N (the US one), and
// of those only the words of lower-case letters a-z: no capitals (proper
// names), no apostrophes, no accents. A word both spellings have at one level
// is kept once. The words of BLOCKLIST (one a line, # starts a comment) are
// left out of the lists and kept apart, so that no made-up word is one of
// them. The letter model is counted over the words of both spellings.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "course/word_data_format.h"
#include "course/word_list.h"

namespace {

using course::MAX_WORD_LETTERS;

bool plain_word(const std::string& word) {
  if (word.empty() || word.size() > MAX_WORD_LETTERS) return false;
  return std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

struct Entry {
  int level = 0;
  std::string word;
  uint8_t spellings = 0;
  bool operator<(const Entry& other) const { return std::tie(level, word) < std::tie(other.level, other.word); }
};

void put_u32(std::string& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFFu));
}

// A word as the letters it shares with the word before and the rest.
void put_word(std::string& out, const std::string& before, const std::string& word) {
  size_t shared = 0;
  while (shared < before.size() && shared < word.size() && before[shared] == word[shared]) ++shared;
  if (shared == word.size()) --shared;  // at least one further letter
  out.push_back(static_cast<char>(shared));
  out.push_back(static_cast<char>(word.size() - shared));
  out += word.substr(shared);
}

bool read_lines(const std::string& path, std::vector<std::string>& lines) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return true;
}

int fail(const std::string& message) {
  std::fprintf(stderr, "scowl_to_words: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return fail("usage: scowl_to_words SCOWL_FOLDER LEVELS BLOCKLIST OUTPUT");
  const std::string folder = argv[1];
  std::vector<int> levels;
  std::stringstream level_text(argv[2]);
  for (std::string item; std::getline(level_text, item, ',');) levels.push_back(std::stoi(item));
  if (levels.empty() || levels.size() > course::MAX_LEVELS || !std::is_sorted(levels.begin(), levels.end()))
    return fail("LEVELS: 1 to 8 rising levels, e.g. 10,20,35");

  std::vector<std::string> block_lines;
  if (!read_lines(argv[3], block_lines)) return fail(std::string("cannot read ") + argv[3]);
  std::set<std::string> blocked;
  for (const std::string& line : block_lines) {
    if (line.empty() || line[0] == '#') continue;
    if (!plain_word(line)) return fail(std::string(argv[3]) + ": not a lower-case word: " + line);
    blocked.insert(line);
  }

  // Per word its level index in each spelling (UK, US); -1 for none.
  std::map<std::string, std::array<int, 2>> found;
  const std::array<std::pair<const char*, uint8_t>, 3> lists = {{{"english-words", course::SPELLING_BITS},
                                                                 {"british-words", course::SPELLING_UK},
                                                                 {"american-words", course::SPELLING_US}}};
  for (size_t l = 0; l < levels.size(); ++l) {
    for (const auto& [name, spellings] : lists) {
      const std::string path = folder + "/" + name + "." + std::to_string(levels[l]);
      std::vector<std::string> lines;
      if (!read_lines(path, lines)) return fail("cannot read " + path + " (install scowl: tools/install-deps)");
      for (const std::string& word : lines) {
        if (!plain_word(word) || blocked.count(word) != 0) continue;
        auto [place, fresh] = found.try_emplace(word, std::array<int, 2>{-1, -1});
        for (int s = 0; s < 2; ++s) {
          if ((spellings & (1u << s)) != 0 && place->second[s] < 0) place->second[s] = static_cast<int>(l);
        }
      }
    }
  }

  std::vector<Entry> entries;
  std::vector<uint32_t> trigrams(course::TRIGRAMS, 0);
  for (const auto& [word, level] : found) {
    if (level[0] == level[1]) {
      entries.push_back({level[0], word, course::SPELLING_BITS});
    } else {
      if (level[0] >= 0) entries.push_back({level[0], word, course::SPELLING_UK});
      if (level[1] >= 0) entries.push_back({level[1], word, course::SPELLING_US});
    }
    int a = course::WORD_EDGE, b = course::WORD_EDGE;
    for (size_t i = 0; i <= word.size(); ++i) {
      const int c = i < word.size() ? word[i] - 'a' : course::WORD_EDGE;
      ++trigrams[course::trigram_index(a, b, c)];
      a = b;
      b = c;
    }
  }
  std::sort(entries.begin(), entries.end());

  std::string out(course::WORD_DATA_MAGIC, sizeof course::WORD_DATA_MAGIC);
  put_u32(out, static_cast<uint32_t>(levels.size()));
  for (int level : levels) out.push_back(static_cast<char>(level));
  put_u32(out, static_cast<uint32_t>(entries.size()));
  std::string before;
  for (const Entry& e : entries) {
    out.push_back(static_cast<char>(e.spellings | (e.level << course::LEVEL_SHIFT)));
    put_word(out, before, e.word);
    before = e.word;
  }
  put_u32(out, static_cast<uint32_t>(blocked.size()));
  before.clear();
  for (const std::string& word : blocked) {
    put_word(out, before, word);
    before = word;
  }
  for (uint32_t count : trigrams) put_u32(out, count);
  put_u32(out, course::fnv1a(reinterpret_cast<const unsigned char*>(out.data()), out.size()));

  std::ofstream file(argv[4], std::ios::binary);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  if (!file.flush()) return fail(std::string("cannot write ") + argv[4]);
  return 0;
}
