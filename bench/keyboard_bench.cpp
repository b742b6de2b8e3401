// The on-screen keyboard of either keyboard, UK or US: drawn on the hidden
// page and cached in its six strips, and one key lit and restored as the
// composer does for each key.
#include <benchmark/benchmark.h>

#include <string>

#include "keyboard/keyboard_strips.h"
#include "keyboard/on_screen_keyboard.h"
#include "pc/graphics/bgi.h"
#include "pc/services/program_machine.h"
#include "shared/graphics_start.h"
#include "shared/key_codes.h"
#include "shared/kit_program.h"
#include "shared/name_tables.h"
#include "shared/screen_frame.h"

const KitProgram kit_program = {"filer", 1023, 0, true};

namespace {

constexpr int16_t X0 = 0, Y0 = -20;

void start_keyboard() {
  static bool started = false;
  if (started) return;
  pc::machine().hardware = pc::HARDWARE_HARNESS;
  start_graphics();
  fill_name_tables(colour_names, key_rows);
  allocate_keyboard_strips();
  build_keyboard_strips(X0, Y0);
  draw_frame();
  show_keyboard(X0, Y0);
  started = true;
}

// The machine's keyboard for a benchmark: its argument `arg`.
const char* use_keyboard(const benchmark::State& state, int arg) {
  pc::machine().keyboard = static_cast<uint32_t>(state.range(arg));
  return state.range(arg) == pc::KEYBOARD_US ? "US: " : "UK: ";
}

void BM_BuildKeyboardStrips(benchmark::State& state) {
  start_keyboard();
  const std::string keyboard = use_keyboard(state, 0);
  for (auto _ : state) {
    build_keyboard_strips(X0, Y0);
    benchmark::DoNotOptimize(keyboard_image[5]);
  }
  state.SetLabel(keyboard + (state.range(0) == pc::KEYBOARD_US ? "71" : "73") + " caps on page 1, six strips copied");
}
BENCHMARK(BM_BuildKeyboardStrips)->Arg(pc::KEYBOARD_UK)->Arg(pc::KEYBOARD_US)->Unit(benchmark::kMicrosecond);

// A character key, Ctrl with its two keys, and the US keyboard's wide
// backslash key.
void BM_HighlightLitAndRestored(benchmark::State& state) {
  start_keyboard();
  const std::string keyboard = use_keyboard(state, 1);
  const uint8_t code = static_cast<uint8_t>(state.range(0));
  for (auto _ : state) {
    highlight_key(X0, Y0, code, GREEN, 1);
    highlight_key(X0, Y0, code, key_idle_colour(code), 0);
  }
  state.SetLabel(keyboard + (code == KEY_CTRL ? "both Ctrl keys"
                             : code == '\\'   ? "the wide backslash key"
                                              : "one character key"));
}
BENCHMARK(BM_HighlightLitAndRestored)
    ->Args({';', pc::KEYBOARD_UK})
    ->Args({KEY_CTRL, pc::KEYBOARD_UK})
    ->Args({';', pc::KEYBOARD_US})
    ->Args({'\\', pc::KEYBOARD_US})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
