#include "lesson/drill.h"

#include <algorithm>
#include <cmath>

#include "lesson/finger_table.h"
#include "pc/services/keyboard.h"
#include "progress/key_names.h"
#include "shared/keyboard_layouts.h"

namespace {

// How the record is weighed: an attempt with HALF_LIFE_KEYS keys done
// after it (ten lessons' worth) counts half as much as the latest, so an
// attempt stopped after a few keys ages the others by those keys only;
// each key leans toward the learner's usual figures as if it had been seen
// PRIOR_SEEN times more (so a key seen once does not outweigh one seen
// often); a time counts at most SLOW_CAP times the usual time (a pause is
// no weakness); a miss every time weighs like MISS_COST times the usual
// time.
constexpr double HALF_LIFE_KEYS = 330;
constexpr double PRIOR_SEEN = 3;
constexpr double SLOW_CAP = 3;
constexpr double MISS_COST = 4;
// A key is weak when it was missed, or when its time is SLOW_MARGIN times
// the usual time or more; no other key is named weak. Of the weak keys the
// 3rd to 5th weakest are aimed at when they are STANDS_OUT times as weak as
// a usual key.
constexpr double SLOW_MARGIN = 1.5;
constexpr double STANDS_OUT = 1.25;

// The runs of a drill: RUNS_FEWEST or one more, each of 3 to 5 keys; the
// weak key of a run takes the places marked T of one of its patterns, the
// Home Keys and keys of its finger those marked c. No pattern holds three
// of a kind in a row, and a c is never the run's weak key.
constexpr int RUNS_FEWEST = 6;
constexpr int SHORTEST_RUN = 3;
constexpr int LONGEST_RUN = 5;
const std::vector<std::vector<const char*>> RUN_PATTERNS = {
    // by length from SHORTEST_RUN
    {"TcT", "TTc", "cTT"},
    {"TcTc", "cTcT", "TcTT", "TTcT", "TccT"},
    {"TcTcT", "TTcTc", "cTTcT", "TcTTc", "TccTT"},
};

constexpr uint8_t SPACE = ' ';

// The drill's own dice (splitmix64): the same seed, the same throws on
// every machine.
class Dice {
 public:
  explicit Dice(uint64_t seed) : state_(seed) {}
  // A number from 0 to n - 1.
  int below(size_t n) { return static_cast<int>(next() % n); }

 private:
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  uint64_t state_;
};

// A key's record over the history, each attempt by its weight.
struct KeyFigures {
  double seen = 0;     // times done
  double missed = 0;   // of those, missed at least once
  double timed = 0;    // times with a time of their own (not an attempt's first key)
  double time_ms = 0;  // those times added up, each capped
};

struct Weakness {
  uint8_t code;
  double weakness;
  bool weak;  // missed, or slow by SLOW_MARGIN
};

// A stopped attempt pressed wrong at the key it ended on, and that key known.
bool unfinished_missed(const progress::Attempt& a) {
  return !a.finished && a.unfinished_code != 0 && a.unfinished_wrong > 0;
}

// A key the learner can type on the keyboard in use: a drill holds no
// other (a key of the other keyboard, or a code that no key gives).
bool on_keyboard(uint8_t code) { return key_of_code(pc::keyboard_layout(), code) != nullptr; }

uint32_t median_time_ms(const std::vector<progress::Attempt>& history) {
  std::vector<uint32_t> times;
  for (const progress::Attempt& a : history) {
    for (size_t k = 1; k < a.keys.size(); ++k) times.push_back(a.keys[k].time_ms);
  }
  if (times.empty()) return 0;
  std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2), times.end());
  return times[times.size() / 2];
}

// Every key of the keyboard done in the history but the space, weakest
// first (ties in code order), and how weak a usual key is.
std::vector<Weakness> keys_by_weakness(const std::vector<progress::Attempt>& history, double& usual) {
  const double cap_ms = SLOW_CAP * median_time_ms(history);
  KeyFigures keys[256];
  KeyFigures all;
  double keys_after = 0;
  for (size_t i = history.size(); i-- > 0;) {
    const double weight = std::pow(0.5, keys_after / HALF_LIFE_KEYS);
    const std::vector<progress::KeyDone>& done = history[i].keys;
    keys_after += static_cast<double>(done.size());
    // The key a stopped attempt ended on after wrong presses: seen and
    // missed, with no time.
    if (unfinished_missed(history[i])) {
      for (KeyFigures* f : {&keys[history[i].unfinished_code], &all}) {
        f->seen += weight;
        f->missed += weight;
      }
    }
    for (size_t k = 0; k < done.size(); ++k) {
      for (KeyFigures* f : {&keys[done[k].code], &all}) {
        f->seen += weight;
        if (done[k].presses > 1) f->missed += weight;
        if (k == 0 || cap_ms <= 0) continue;
        f->timed += weight;
        f->time_ms += weight * std::min<double>(done[k].time_ms, cap_ms);
      }
    }
  }
  const double usual_miss = all.seen > 0 ? all.missed / all.seen : 0;
  const double usual_ms = all.timed > 0 ? all.time_ms / all.timed : 0;
  usual = 1 + MISS_COST * usual_miss;
  std::vector<Weakness> out;
  for (int code = 1; code < 256; ++code) {
    const KeyFigures& f = keys[code];
    if (f.seen <= 0 || code == SPACE || !on_keyboard(static_cast<uint8_t>(code))) continue;
    const double miss = (f.missed + PRIOR_SEEN * usual_miss) / (f.seen + PRIOR_SEEN);
    const double slowness = usual_ms > 0 ? (f.time_ms + PRIOR_SEEN * usual_ms) / (f.timed + PRIOR_SEEN) / usual_ms : 1;
    out.push_back({static_cast<uint8_t>(code), slowness + MISS_COST * miss, f.missed > 0 || slowness >= SLOW_MARGIN});
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const Weakness& a, const Weakness& b) { return a.weakness > b.weakness; });
  return out;
}

std::vector<uint8_t> weakest_keys(const std::vector<progress::Attempt>& history) {
  double usual = 0;
  const std::vector<Weakness> ranked = keys_by_weakness(history, usual);
  std::vector<uint8_t> aims;
  for (const Weakness& w : ranked) {
    if (!w.weak) continue;
    const bool wanted = static_cast<int>(aims.size()) < DRILL_FEWEST_AIMS || w.weakness >= STANDS_OUT * usual;
    if (!wanted || static_cast<int>(aims.size()) == DRILL_MOST_AIMS) break;
    aims.push_back(w.code);
  }
  return aims;
}

// The keys missed in the attempt, the most wrong presses first (ties in
// code order), the space and keys off the keyboard left out.
std::vector<uint8_t> missed_keys(const progress::Attempt& attempt) {
  int wrong[256] = {0};
  for (const progress::KeyDone& k : attempt.keys) wrong[k.code] += k.presses > 1 ? k.presses - 1 : 0;
  if (unfinished_missed(attempt)) wrong[attempt.unfinished_code] += attempt.unfinished_wrong;
  std::vector<uint8_t> aims;
  for (int code = 1; code < 256; ++code) {
    if (wrong[code] > 0 && code != SPACE && on_keyboard(static_cast<uint8_t>(code))) {
      aims.push_back(static_cast<uint8_t>(code));
    }
  }
  std::stable_sort(aims.begin(), aims.end(), [&wrong](uint8_t a, uint8_t b) { return wrong[a] > wrong[b]; });
  if (aims.size() > DRILL_MOST_AIMS) aims.resize(DRILL_MOST_AIMS);
  return aims;
}

int keys_done(const std::vector<progress::Attempt>& history) {
  int done = 0;
  for (const progress::Attempt& a : history) done += static_cast<int>(a.keys.size());
  return done;
}

// The keys that go with a weak key in its runs: the practised Home Keys
// and keys of its finger, or any other practised key when there is none,
// or the Home Keys when it is the only key practised.
std::vector<uint8_t> companions(uint8_t aim, const std::vector<uint8_t>& practised) {
  const uint8_t finger = home_key_of(aim);
  std::vector<uint8_t> out;
  for (const uint8_t k : practised) {
    if (k != aim && (is_home_key(k) || (finger != 0 && home_key_of(k) == finger))) out.push_back(k);
  }
  if (out.empty()) {
    for (const uint8_t k : practised) {
      if (k != aim) out.push_back(k);
    }
  }
  if (out.empty()) {
    for (int k = 1; k < 256; ++k) {
      if (k != aim && is_home_key(static_cast<uint8_t>(k))) out.push_back(static_cast<uint8_t>(k));
    }
  }
  return out;
}

struct Run {
  uint8_t aim;
  int length;
};

// The runs, each weak key in turn from the weakest, so that every one has
// a run; a weak key with one run only gets the longest, which holds it
// three times. The other runs share the rest of the keys.
std::vector<Run> lay_out_runs(const std::vector<uint8_t>& aims, Dice& dice) {
  const int count = RUNS_FEWEST + dice.below(2);
  std::vector<Run> runs;
  for (int r = 0; r < count; ++r) runs.push_back({aims[static_cast<size_t>(r) % aims.size()], SHORTEST_RUN});
  std::vector<size_t> growing;
  int letters = DRILL_KEYS - (count - 1);
  for (size_t r = 0; r < runs.size(); ++r) {
    const bool alone = std::count_if(runs.begin(), runs.end(), [&](const Run& o) { return o.aim == runs[r].aim; }) == 1;
    if (alone) runs[r].length = LONGEST_RUN;
    if (!alone) growing.push_back(r);
    letters -= runs[r].length;
  }
  while (letters > 0 && !growing.empty()) {
    const size_t pick = static_cast<size_t>(dice.below(growing.size()));
    if (++runs[growing[pick]].length == LONGEST_RUN) growing.erase(growing.begin() + static_cast<std::ptrdiff_t>(pick));
    --letters;
  }
  for (size_t r = runs.size() - 1; r > 0; --r) std::swap(runs[r], runs[static_cast<size_t>(dice.below(r + 1))]);
  return runs;
}

}  // namespace

Drill make_drill(const std::vector<progress::Attempt>& history, uint64_t seed) {
  Drill drill;
  if (history.empty()) return drill;
  bool seen[256] = {false};
  for (const progress::Attempt& a : history) {
    for (const progress::KeyDone& k : a.keys) seen[k.code] = true;
  }
  std::vector<uint8_t> practised;
  for (int code = 1; code < 256; ++code) {
    if (seen[code] && code != SPACE && on_keyboard(static_cast<uint8_t>(code))) {
      practised.push_back(static_cast<uint8_t>(code));
    }
  }
  const std::vector<uint8_t> aims =
      keys_done(history) < DRILL_HISTORY_KEYS ? missed_keys(history.back()) : weakest_keys(history);
  if (aims.empty()) return drill;

  Dice dice(seed);
  for (const Run& run : lay_out_runs(aims, dice)) {
    const std::vector<const char*>& patterns = RUN_PATTERNS[static_cast<size_t>(run.length - SHORTEST_RUN)];
    const std::vector<uint8_t> others = companions(run.aim, practised);
    if (!drill.keys.empty()) drill.keys += static_cast<char>(SPACE);
    for (const char* p = patterns[static_cast<size_t>(dice.below(patterns.size()))]; *p != '\0'; ++p) {
      drill.keys += static_cast<char>(*p == 'T' ? run.aim : others[static_cast<size_t>(dice.below(others.size()))]);
    }
  }
  drill.aimed_at = aims;
  return drill;
}

std::string drill_heading(const Drill& drill) {
  std::string heading = "Drill: your weak keys";
  for (const uint8_t k : drill.aimed_at) heading += " " + key_name(k);
  return heading;
}
