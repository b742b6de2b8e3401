// The lesson runner's work for one key: the press judged and counted, drawn
// (the key lit and echoed, after a right one the guidance moved on) and the
// key let go; and the score's figures for a whole attempt.
#include <benchmark/benchmark.h>

#include "keyboard/keyboard_strips.h"
#include "lesson/practice.h"
#include "lesson/score.h"
#include "pc/services/program_machine.h"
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
  Attempt attempt;
  begin_attempt(attempt, LESSON);
  show_practice("A lesson.", attempt);
  const bool wrong = state.range(0) != 0;
  uint32_t now_ms = 0;
  for (auto _ : state) {
    if (attempt_finished(attempt)) begin_attempt(attempt, LESSON);
    // A wrong press: the lesson's next key, never the target.
    const uint8_t pressed = attempt.keys[(attempt.done + (wrong ? 1 : 0)) % attempt.length].code;
    now_ms += 180;
    const Verdict verdict = record_press(attempt, pressed, now_ms);
    show_press(attempt, pressed, verdict);
    show_release(attempt, pressed);
  }
  release_keyboard_strips();
  state.SetLabel(wrong ? "wrong key" : "right key");
}
BENCHMARK(BM_OneKeyOfTheLesson)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A 33-key attempt with some keys missed and the times spread out.
void BM_FiguresOfAnAttempt(benchmark::State& state) {
  Attempt attempt;
  begin_attempt(attempt, LESSON);
  uint32_t now_ms = 1000;
  for (int i = 0; i < attempt.length; ++i) {
    if (i % 7 == 3) record_press(attempt, 'A', now_ms += 150);
    record_press(attempt, attempt.keys[i].code, now_ms += 120 + static_cast<uint32_t>(i * 37 % 200));
  }
  Figures figures;
  for (auto _ : state) {
    work_out_figures(attempt, figures);
    benchmark::DoNotOptimize(figures);
  }
  state.SetLabel("33 keys");
}
BENCHMARK(BM_FiguresOfAnAttempt)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
