// The lesson runner's drawing for one key: the key pressed lit and echoed,
// every lit key put back to rest, and the next key's guidance drawn.
#include <benchmark/benchmark.h>

#include <cstring>

#include "keyboard/keyboard_strips.h"
#include "lesson/practice.h"
#include "pc/machine.h"
#include "shared/graphics_start.h"
#include "shared/kit_program.h"
#include "shared/name_tables.h"

const KitProgram kit_program = {"lesson", 70, 0, false};

namespace {

// A lesson whose keys need a finger's Home Key lit besides themselves.
const char LESSON[] = "QWERTYUIOPZXCVBNM,./1234567890-=G";

void BM_OneKeyOfTheLesson(benchmark::State& state) {
  pc::machine().hardware = pc::HARDWARE_HARNESS;
  start_graphics();
  fill_name_tables(colour_names, key_rows);
  allocate_keyboard_strips();
  build_keyboard_strips(KEYBOARD_X0, KEYBOARD_Y0);
  show_resting_keyboard();
  const int length = static_cast<int>(std::strlen(LESSON));
  const bool wrong = state.range(0) != 0;
  int i = 0;
  guide(LESSON, i);
  for (auto _ : state) {
    const uint8_t pressed = static_cast<uint8_t>(wrong ? LESSON[(i + 1) % length] : LESSON[i]);
    benchmark::DoNotOptimize(show_press(LESSON, i, pressed));
    end_guidance(LESSON, i, pressed);
    i = (i + 1) % length;
    guide(LESSON, i);
  }
  release_keyboard_strips();
  state.SetLabel(wrong ? "wrong key" : "right key");
}
BENCHMARK(BM_OneKeyOfTheLesson)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
