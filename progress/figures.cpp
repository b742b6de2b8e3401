#include "progress/figures.h"

namespace {

constexpr uint64_t MS_A_MINUTE = 60000;
constexpr uint64_t KEYS_A_WORD = 5;

int per_minute(uint64_t count, uint64_t time_ms) {
  if (count == 0 || time_ms == 0) return 0;
  return static_cast<int>((count * MS_A_MINUTE + time_ms / 2) / time_ms);
}

}  // namespace

int accuracy_percent(int right_first, int keys_tried) {
  if (keys_tried <= 0 || right_first < 0) return 0;
  if (right_first >= keys_tried) return 100;
  const int64_t rounded = (static_cast<int64_t>(right_first) * 100 + keys_tried / 2) / keys_tried;
  return static_cast<int>(rounded < 100 ? rounded : 99);
}

int keys_per_minute(int keys_done, uint64_t time_ms) {
  return keys_done < 2 ? 0 : per_minute(static_cast<uint64_t>(keys_done - 1), time_ms);
}

int words_per_minute(int keys_done, uint64_t time_ms) {
  return keys_done < 2 ? 0 : per_minute(static_cast<uint64_t>(keys_done - 1), time_ms * KEYS_A_WORD);
}
