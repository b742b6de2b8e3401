// The learner's store at the sizes a learner reaches: one attempt written
// (a transaction made durable with fsync), the progress page's queries and
// a drill made from the latest attempts on a store of 100,000 attempts
// (years of daily practice), and the store's size on disk per 1,000
// attempts.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "lesson/drill.h"
#include "progress/store.h"

namespace {

namespace fs = std::filesystem;

constexpr int BIG_STORE_ATTEMPTS = 100000;

std::string scratch_folder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/nimotak-progress-bench-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) std::abort();
    return std::string(made);
  }();
  return folder;
}

progress::Attempt lesson_attempt(int i) {
  progress::Attempt a;
  a.when_utc_s = 1700000000 + i * 3600;
  a.kind = progress::LessonKind::built_in;
  a.lesson = std::to_string(i % 3 + 1);
  a.keys_in_lesson = 33;
  a.keys_done = 33;
  a.right_first = 31;
  a.wrong_presses = 2;
  a.time_ms = 15000;
  a.finished = true;
  for (int k = 0; k < 33; ++k) {
    a.keys.push_back({static_cast<uint8_t>("ASDFGHJKL;QWERTYUIOPZXCVBNM,./123"[k]),
                      static_cast<uint16_t>(k % 16 == 3 ? 2 : 1), static_cast<uint32_t>(300 + (k * 37) % 200)});
  }
  return a;
}

// A store of BIG_STORE_ATTEMPTS attempts of 33 keys each, filled in one
// transaction straight in SQL (written attempt by attempt it would take the
// bench as long as the attempts' fsyncs).
const std::string& big_store() {
  static const std::string path = [] {
    std::string p = scratch_folder() + "/big.sqlite";
    std::string why;
    if (progress::Store::open(p, why) == nullptr) std::abort();
    sqlite3* db = nullptr;
    sqlite3_open(p.c_str(), &db);
    const std::string sql =
        "BEGIN;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(BIG_STORE_ATTEMPTS) +
        ") INSERT INTO attempt SELECT i, 1700000000 + i * 3600, 'built_in', i % 3 + 1, 33, 33, 31, 2, 15000, 1 FROM n;"
        "WITH RECURSIVE k(p) AS (SELECT 0 UNION ALL SELECT p + 1 FROM k WHERE p < 32) "
        "INSERT INTO key_done SELECT id, p, unicode(substr('ASDFGHJKL;QWERTYUIOPZXCVBNM,./123', p + 1, 1)), "
        "1 + (p % 16 = 3), 300 + (p * 37) % 200 FROM attempt, k ORDER BY id, p;"
        "COMMIT;";
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
    sqlite3_close(db);
    return p;
  }();
  return path;
}

void BM_AttemptWritten(benchmark::State& state) {
  const std::string path = scratch_folder() + "/written.sqlite";
  std::string why;
  std::unique_ptr<progress::Store> store = progress::Store::open(path, why);
  int i = 0;
  for (auto _ : state) {
    progress::Attempt a = lesson_attempt(i++);
    if (!store->add(a, why)) state.SkipWithError(why.c_str());
  }
}
BENCHMARK(BM_AttemptWritten)->Unit(benchmark::kMillisecond);

void BM_ProgressPageQueries(benchmark::State& state) {
  std::string why;
  std::unique_ptr<progress::Store> store = progress::Store::open(big_store(), why);
  for (auto _ : state) {
    benchmark::DoNotOptimize(store->lesson_attempts(progress::LessonKind::built_in, "2", 20));
    benchmark::DoNotOptimize(store->key_records(10));
  }
  state.counters["attempts"] = BIG_STORE_ATTEMPTS;
}
BENCHMARK(BM_ProgressPageQueries)->Unit(benchmark::kMillisecond);

// D pressed: the latest attempts read with their keys and a drill made of
// them, on the store of 100,000 attempts.
void BM_DrillFromTheStore(benchmark::State& state) {
  std::string why;
  std::unique_ptr<progress::Store> store = progress::Store::open(big_store(), why);
  uint64_t seed = 1;
  for (auto _ : state) {
    const Drill drill = make_drill(store->recent_attempts(DRILL_HISTORY_ATTEMPTS), seed++);
    if (drill.keys.size() != DRILL_KEYS) state.SkipWithError("no drill");
    benchmark::DoNotOptimize(drill);
  }
  state.counters["attempts"] = BIG_STORE_ATTEMPTS;
}
BENCHMARK(BM_DrillFromTheStore)->Unit(benchmark::kMillisecond);

// Not a timing: the store's size after 1,000 attempts, written one by one
// as the trainer writes them, its log folded into the file first.
void BM_StoreSizePerThousandAttempts(benchmark::State& state) {
  double kib = 0;
  for (auto _ : state) {
    const std::string path = scratch_folder() + "/thousand.sqlite";
    fs::remove(path);
    std::string why;
    {
      std::unique_ptr<progress::Store> store = progress::Store::open(path, why);
      for (int i = 0; i < 1000; ++i) {
        progress::Attempt a = lesson_attempt(i);
        if (!store->add(a, why)) state.SkipWithError(why.c_str());
      }
    }
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    kib = static_cast<double>(fs::file_size(path)) / 1024.0;
  }
  state.counters["KiB"] = kib;
}
BENCHMARK(BM_StoreSizePerThousandAttempts)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
