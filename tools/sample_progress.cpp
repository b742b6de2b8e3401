// sample-progress STORE: fills a learner's store with two weeks of daily
// practice of menu entry 2's lesson, faster and surer from day to day, a few
// keys still weak, so that the README's progress page shows what a learner
// sees after a while. Only for tools/shoot-screens.
#include <cstdio>
#include <memory>
#include <string>

#include "progress/store.h"

namespace {

constexpr int DAYS = 14;
constexpr int64_t FIRST_DAY_UTC_S = 1765267200;  // 2025-12-09, 08:00
const char LESSON[] = "QWERUIPOERUEOWPYTQWOPOWPWPQRWIRYT";
// Keys the learner still misses now and then: each is missed on the days
// whose number (from 0) has the remainder shown, dividing by the period.
struct WeakKey {
  char key;
  int period, remainder;
};
const WeakKey weak_keys[] = {{'P', 2, 0}, {'Y', 3, 1}, {'T', 5, 2}};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sample-progress STORE\n");
    return 2;
  }
  std::string why;
  std::unique_ptr<progress::Store> store = progress::Store::open(argv[1], why);
  if (store == nullptr) {
    std::fprintf(stderr, "sample-progress: %s\n", why.c_str());
    return 1;
  }
  for (int day = 0; day < DAYS; ++day) {
    progress::Attempt a;
    a.when_utc_s = FIRST_DAY_UTC_S + static_cast<int64_t>(day) * 86400;
    a.lesson = "2";
    a.keys_in_lesson = 33;
    a.finished = true;
    // From a key every 650 ms on the first day to one every 300 ms.
    const uint32_t key_ms = static_cast<uint32_t>(650 - 25 * day);
    bool missed_early = day < 4;  // the first days, the first P of each run too
    for (int i = 0; i < 33; ++i) {
      const char key = LESSON[i];
      int presses = 1;
      for (const WeakKey& w : weak_keys) {
        if (key == w.key && (day % w.period == w.remainder || missed_early)) presses = 2;
      }
      if (key == 'P') missed_early = false;
      a.keys.push_back({static_cast<uint8_t>(key), static_cast<uint16_t>(presses),
                        i == 0 ? 0u : key_ms * static_cast<uint32_t>(presses)});
      a.right_first += presses == 1 ? 1 : 0;
      a.wrong_presses += presses - 1;
      a.time_ms += i == 0 ? 0 : key_ms * presses;
    }
    a.keys_done = 33;
    if (!store->add(a, why)) {
      std::fprintf(stderr, "sample-progress: %s\n", why.c_str());
      return 1;
    }
  }
  return 0;
}
