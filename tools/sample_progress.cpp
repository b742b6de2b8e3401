// sample-progress STORE [--recent]: fills a learner's store with two weeks of daily
// practice of menu entry 2's lesson, faster and surer from day to day, a few
// keys still weak, and forty lines of the typing course on the UK keyboard
// with eight letters open, so that the README's progress page and course
// screens show what a learner sees after a while. With --recent, the
// practice is this fortnight's instead, ending today, each day's lesson
// typed again and again for about twelve minutes but one day left out and
// today not done yet, for the welcome page. Only for tools/shoot-screens.
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include "progress/store.h"

namespace {

constexpr int DAYS = 14;
// --recent: the day left out (from 0), and how often a day's lesson is typed.
constexpr int RECENT_DAY_LEFT_OUT = 8;
constexpr int RECENT_TIMES = 60;
constexpr int RECENT_TIMES_TODAY = 20;
constexpr int64_t FIRST_DAY_UTC_S = 1765267200;  // 2025-12-09, 08:00
const char LESSON[] = "QWERUIPOERUEOWPYTQWOPOWPWPQRWIRYT";
// Keys the learner still misses now and then, pressing the key shown
// instead: each is missed on the days whose number (from 0) has the
// remainder shown, dividing by the period.
struct WeakKey {
  char key;
  int period, remainder;
  char instead;
};
const WeakKey weak_keys[] = {{'P', 2, 0, 'O'}, {'Y', 3, 1, 'T'}, {'T', 5, 2, 'R'}};

// The course's letters open and each one's usual time, how often it is
// missed (one press in so many; some at the target, some below it) and the
// key pressed instead.
struct CourseLetter {
  char key;
  uint32_t key_ms;
  uint32_t missed_one_in;
  char instead;
};
const CourseLetter course_letters[] = {{'A', 260, 60, 'S'}, {'S', 280, 50, 'A'},  {'D', 315, 16, 'S'},
                                       {'F', 240, 60, 'G'}, {'J', 245, 100, 'H'}, {'K', 400, 50, 'L'},
                                       {'L', 330, 12, 'K'}, {'E', 490, 14, 'R'}};
constexpr int COURSE_LINES = 40;
constexpr int COURSE_LINE_KEYS = 60;

// Forty course lines of 60 keys, words of five letters between spaces, the
// letters in turn from a fixed pseudo-random sequence.
bool add_course_lines(progress::Store& store, std::string& why) {
  uint32_t random = 12345;
  const auto next = [&random](uint32_t below) {
    random = random * 1103515245u + 12345u;
    return (random >> 16) % below;
  };
  for (int line = 0; line < COURSE_LINES; ++line) {
    progress::Attempt a;
    a.when_utc_s = FIRST_DAY_UTC_S + int64_t{DAYS} * 86400 + int64_t{line} * 90;
    a.kind = progress::LessonKind::course;
    a.lesson = "uk";
    a.keys_in_lesson = COURSE_LINE_KEYS;
    a.keys_done = COURSE_LINE_KEYS;
    a.finished = true;
    for (int i = 0; i < COURSE_LINE_KEYS; ++i) {
      const bool space = i % 6 == 5;
      const CourseLetter& letter = course_letters[next(sizeof course_letters / sizeof course_letters[0])];
      const int presses = !space && next(letter.missed_one_in) == 0 ? 2 : 1;
      const uint32_t key_ms = i == 0 ? 0 : (space ? 220 : letter.key_ms) * (80 + next(40)) / 100;
      a.keys.push_back({static_cast<uint8_t>(space ? ' ' : letter.key), static_cast<uint16_t>(presses), key_ms});
      if (presses == 2) {
        a.wrong.push_back(
            {static_cast<uint8_t>(i), static_cast<uint8_t>(letter.key), static_cast<uint8_t>(letter.instead), 1});
      }
      a.right_first += presses == 1 ? 1 : 0;
      a.wrong_presses += presses - 1;
      a.time_ms += key_ms;
    }
    if (!store.add(a, why)) return false;
  }
  return store.write_setting((std::string(progress::SETTING_COURSE_OPEN) + "uk").c_str(), "8", why);
}

}  // namespace

int main(int argc, char** argv) {
  const bool recent = argc == 3 && std::strcmp(argv[2], "--recent") == 0;
  if (argc != 2 && !recent) {
    std::fprintf(stderr, "usage: sample-progress STORE [--recent]\n");
    return 2;
  }
  // --recent: the last day today, an hour ago.
  const int64_t now_utc_s = static_cast<int64_t>(std::time(nullptr));
  const int64_t first_day_utc_s = recent ? now_utc_s - 3600 - int64_t{DAYS - 1} * 86400 : FIRST_DAY_UTC_S;
  std::string why;
  std::unique_ptr<progress::Store> store = progress::Store::open(argv[1], why);
  if (store == nullptr) {
    std::fprintf(stderr, "sample-progress: %s\n", why.c_str());
    return 1;
  }
  for (int day = 0; day < DAYS; ++day) {
    progress::Attempt a;
    a.when_utc_s = first_day_utc_s + static_cast<int64_t>(day) * 86400;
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
        if (key == w.key && (day % w.period == w.remainder || missed_early)) {
          presses = 2;
          a.wrong.push_back({static_cast<uint8_t>(i), static_cast<uint8_t>(key), static_cast<uint8_t>(w.instead), 1});
        }
      }
      if (key == 'P') missed_early = false;
      a.keys.push_back({static_cast<uint8_t>(key), static_cast<uint16_t>(presses),
                        i == 0 ? 0u : key_ms * static_cast<uint32_t>(presses)});
      a.right_first += presses == 1 ? 1 : 0;
      a.wrong_presses += presses - 1;
      a.time_ms += i == 0 ? 0 : key_ms * presses;
    }
    a.keys_done = 33;
    const int times = !recent                      ? 1
                      : day == RECENT_DAY_LEFT_OUT ? 0
                      : day == DAYS - 1            ? RECENT_TIMES_TODAY
                                                   : RECENT_TIMES;
    for (int time = 0; time < times; ++time) {
      if (!store->add(a, why)) {
        std::fprintf(stderr, "sample-progress: %s\n", why.c_str());
        return 1;
      }
      a.when_utc_s += a.time_ms / 1000 + 5;
    }
  }
  if (recent) return 0;
  if (!add_course_lines(*store, why)) {
    std::fprintf(stderr, "sample-progress: %s\n", why.c_str());
    return 1;
  }
  return 0;
}
