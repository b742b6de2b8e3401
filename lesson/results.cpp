#include "lesson/results.h"

#include "keyboard/on_screen_keyboard.h"
#include "pc/graphics/bgi.h"
#include "shared/prompt.h"
#include "shared/screen_frame.h"

namespace {

constexpr int MISSED = 4;  // red
constexpr int KEYS_A_WORD = 5;

}  // namespace

int accuracy_percent(const PracticeResult& result) {
  if (result.typed == 0) return 0;
  return (result.right * 100 + result.typed / 2) / result.typed;
}

int keys_per_minute(const PracticeResult& result) {
  // The clock starts at the first key: the keys after it took the time.
  if (result.time_ms == 0 || result.typed < 2) return 0;
  return static_cast<int>((static_cast<uint64_t>(result.typed - 1) * 60000 + result.time_ms / 2) / result.time_ms);
}

void show_results(const PracticeResult& result) {
  show_resting_keyboard();
  bool any_missed = false;
  for (int code = 1; code < 256; ++code) {
    if (!result.missed[code]) continue;
    highlight_key(KEYBOARD_X0, KEYBOARD_Y0, static_cast<uint8_t>(code), MISSED, 0);
    any_missed = true;
  }
  setcolor(14);
  int16_t x = 20;
  int16_t y = 262;
  print_at(x, y, "Keys typed: %d   Right: %d   Accuracy: %d%%", result.typed, result.right, accuracy_percent(result));
  const int kpm = keys_per_minute(result);
  print_at(x, y, "Time: %u.%u seconds   Speed: %d keys a minute, %d words a minute", result.time_ms / 1000,
           result.time_ms % 1000 / 100, kpm, kpm / KEYS_A_WORD);
  y = static_cast<int16_t>(y + 6);
  print_at(x, y, "%s", any_missed ? "The keys you missed are lit red: practise them." : "No key missed. Well done!");
  press_enter_prompt();
}
