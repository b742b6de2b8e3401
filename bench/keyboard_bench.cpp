// The on-screen keyboard: drawn on the hidden page and cached in its six
// strips, and one key lit and restored as the composer does for each key.
#include <benchmark/benchmark.h>

#include "keyboard/keyboard_strips.h"
#include "keyboard/on_screen_keyboard.h"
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

void BM_BuildKeyboardStrips(benchmark::State& state) {
  start_keyboard();
  for (auto _ : state) {
    build_keyboard_strips(X0, Y0);
    benchmark::DoNotOptimize(keyboard_image[5]);
  }
  state.SetLabel("73 caps on page 1, six strips copied");
}
BENCHMARK(BM_BuildKeyboardStrips)->Unit(benchmark::kMicrosecond);

// A character key, and Ctrl with its two keys.
void BM_HighlightLitAndRestored(benchmark::State& state) {
  start_keyboard();
  const uint8_t code = static_cast<uint8_t>(state.range(0));
  for (auto _ : state) {
    highlight_key(X0, Y0, code, 2, 1);
    highlight_key(X0, Y0, code, key_idle_colour(code), 0);
  }
  state.SetLabel(code == KEY_CTRL ? "both Ctrl keys" : "one character key");
}
BENCHMARK(BM_HighlightLitAndRestored)->Arg(';')->Arg(KEY_CTRL)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
