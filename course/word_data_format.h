// The word data's file, as the build's converter writes it and the course
// reads it. All numbers little-endian.
//
//   magic                 8 bytes, WORD_DATA_MAGIC
//   level count L         u32, 1..MAX_LEVELS
//   level numbers         L bytes, rising (the word-list package's levels)
//   word count N          u32, at most MAX_WORDS
//   N words               u8 flags: bits 0-1 the spellings (SPELLING_UK,
//                         SPELLING_US or both), bits 2-4 the level index;
//                         u8 letters shared with the word before; u8 further
//                         letters; those letters (a-z). Rising by level,
//                         then alphabetically.
//   blocked count B       u32, at most MAX_BLOCKED
//   B blocked words       u8 shared letters, u8 further letters, the
//                         letters; alphabetical
//   letter model          TRIGRAMS u32 counts (see word_list.h)
//   checksum              u32, FNV-1a of every byte before it
#pragma once

#include <cstddef>
#include <cstdint>

namespace course {

constexpr char WORD_DATA_MAGIC[8] = {'N', 'T', 'W', 'O', 'R', 'D', 'S', '1'};
constexpr uint32_t MAX_LEVELS = 8;
constexpr uint32_t MAX_WORDS = 200000;
constexpr uint32_t MAX_BLOCKED = 1000;
constexpr uint32_t MAX_WORD_LETTERS = 31;
// Larger than any word data the converter makes; a larger file is refused
// unread.
constexpr size_t MAX_WORD_DATA_BYTES = 4u << 20u;

constexpr uint8_t SPELLING_UK = 1;
constexpr uint8_t SPELLING_US = 2;
constexpr uint8_t SPELLING_BITS = 3;
constexpr int LEVEL_SHIFT = 2;
constexpr uint8_t LEVEL_BITS = 7;

// FNV-1a over a run of bytes, carried on from an earlier run's result.
constexpr uint32_t FNV_START = 2166136261u;
inline uint32_t fnv1a(const unsigned char* bytes, size_t count, uint32_t hash = FNV_START) {
  for (size_t i = 0; i < count; ++i) hash = (hash ^ bytes[i]) * 16777619u;
  return hash;
}

}  // namespace course
