// Drawing speed of the graphics layer: the on-screen keyboard's 73 bevelled
// key caps, a full-screen bar, and a screen of Small-font text.
#include <benchmark/benchmark.h>

#include "pc/graphics/bgi.h"
#include "pc/services/program_machine.h"

namespace {

void start_graphics_headless() {
  static bool started = false;
  if (started) return;
  pc::machine().hardware = pc::HARDWARE_HARNESS;
  registerbgidriver(EGAVGA_driver);
  registerbgifont(small_font);
  int driver = EGA, mode = EGAHI;
  initgraph(&driver, &mode, "");
  started = true;
}

void cap_outline(int x, int y, int w, int h, int colour) {
  setcolor(colour);
  rectangle(x, y, x + w, y + h);
  rectangle(x + 5, y + 5, x + w - 5, y + h - 5);
  line(x, y, x + 5, y + 5);
  line(x + w, y, x + w - 5, y + 5);
  line(x, y + h, x + 5, y + h - 5);
  line(x + w, y + h, x + w - 5, y + h - 5);
}

void fill_at(int x, int y, int colour) {
  setfillstyle(SOLID_FILL, colour);
  floodfill(x, y, 5);
}

// Line work in magenta, five fills bounded by it, the line work again in
// black: the steps of one raised key cap.
void key_cap(int x, int y, int w, int h) {
  cap_outline(x, y, w, h, 5);
  fill_at(x + w / 2, y + 2, 15);
  fill_at(x + w / 2, y + h - 2, 8);
  fill_at(x + w - 2, y + h / 2, 0);
  fill_at(x + 2, y + h / 2, 15);
  fill_at(x + w / 2, y + h / 2, 15);
  cap_outline(x, y, w, h, 0);
}

void BM_KeyboardOf73Caps(benchmark::State& state) {
  start_graphics_headless();
  for (auto _ : state) {
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    bar(10, 25, 615, 255);
    for (int i = 0; i < 73; ++i) key_cap(20 + (i % 15) * 35, 30 + (i / 15) * 35, 35, 35);
    benchmark::DoNotOptimize(pc::machine().pages[0][40][40]);
  }
  state.SetLabel("73 caps, 365 fills");
}
BENCHMARK(BM_KeyboardOf73Caps)->Unit(benchmark::kMicrosecond);

void BM_FullScreenBar(benchmark::State& state) {
  start_graphics_headless();
  int colour = 0;
  for (auto _ : state) {
    setfillstyle(SOLID_FILL, colour++ & 15);
    bar(0, 0, 680, 350);
  }
}
BENCHMARK(BM_FullScreenBar)->Unit(benchmark::kMicrosecond);

void BM_ScreenOfSmallText(benchmark::State& state) {
  start_graphics_headless();
  settextstyle(SMALL_FONT, HORIZ_DIR, 6);
  setcolor(YELLOW);
  for (auto _ : state) {
    for (int y = 45; y < 320; y += 20) outtextxy(20, y, "keyboard. Always try to concentrate on the lesson characters");
  }
  state.SetLabel("14 lines of 60 characters");
}
BENCHMARK(BM_ScreenOfSmallText)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
