// The list of lesson files (kordex's list mode) in a folder of many files:
// the real kordex started on a headless machine in the folder, timed from
// its start until it waits at the list's Enter prompt. Every file is
// opened and sized, as the list does with a file of the wrong size: all
// but the last 18 in name order are 34 bytes, those 18 are lessons and
// listed. The names are all in small letters or all in capitals; an empty
// folder gives kordex's start-up alone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "bench/scratch.h"
#include "pc/harness/session.h"
#include "shared/program_chain.h"

namespace {

namespace fs = std::filesystem;

constexpr int LISTED = 18;

std::string bin_dir() { return fs::read_symlink("/proc/self/exe").parent_path().string(); }

// A folder of files files, made once for each size and letter case.
const std::string& folder_of(int files, bool capitals) {
  static std::map<std::pair<int, bool>, std::string> made;
  std::string& folder = made[{files, capitals}];
  if (!folder.empty()) return folder;
  folder = scratch_folder("listing-bench") + "/" + std::to_string(files) + (capitals ? "-capitals" : "-small");
  fs::create_directories(folder);
  for (int i = 0; i < files; ++i) {
    char name[16] = {0};
    std::snprintf(name, sizeof name, capitals ? "L%05d.LES" : "l%05d.les", i);
    const bool lesson = i >= files - LISTED;
    std::ofstream(folder + "/" + name, std::ios::binary) << std::string(lesson ? 33 : 34, 'A');
  }
  return folder;
}

void BM_ListLessonFiles(benchmark::State& state) {
  const std::string& folder = folder_of(static_cast<int>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) {
    pc::harness::Session session(900);
    std::string error;
    const auto t0 = std::chrono::steady_clock::now();
    if (!session.start({bin_dir() + "/kordex", LAUNCH_TOKEN, MODE_LIST, "1"}, folder, error) ||
        !session.wait_for_input() || !session.running()) {
      state.SkipWithError(error.empty() ? "kordex did not reach the list" : error.c_str());
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    session.end_chain();
  }
  state.counters["files"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ListLessonFiles)
    ->ArgNames({"files", "capitals"})
    ->Args({0, 1})
    ->ArgsProduct({{2000, 10000, 50000}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(scratch_folder("listing-bench"));
  return 0;
}
