// progress-report: the learner's record on the command line, for the
// launcher's --progress and its start.
//   progress-report              a table of attempts, the weakest keys, the
//                                keys pressed instead and the slow pairs
//   progress-report --csv        the attempts as CSV with a header row, each
//                                row with the learner's account name
//   progress-report --start      nimotak's arguments for a learner who has
//                                seen the introduction ("skip_start" and the
//                                sound setting), nothing otherwise
//   progress-report --layout     the keyboard the learner chose ("uk" or
//                                "us"), nothing when none was chosen
//   progress-report --layout K   remembers K, "uk" or "us", as that choice
// Only the last writes to the store; the others read it as it is and make
// nothing: no store, no folder.
#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "progress/report.h"
#include "progress/store.h"

namespace {

bool is_layout(const char* text) { return std::strcmp(text, "uk") == 0 || std::strcmp(text, "us") == 0; }

bool valid_arguments(int argc, char** argv) {
  if (argc == 1) return true;
  const char* mode = argv[1];
  if (std::strcmp(mode, "--layout") == 0) return argc == 2 || (argc == 3 && is_layout(argv[2]));
  return argc == 2 && (std::strcmp(mode, "--csv") == 0 || std::strcmp(mode, "--start") == 0);
}

// The learner's account name; $USER for an account without an entry.
std::string learner_name() {
  const passwd* entry = getpwuid(geteuid());
  if (entry != nullptr && entry->pw_name != nullptr) return entry->pw_name;
  const char* user = std::getenv("USER");
  return user != nullptr ? user : "";
}

}  // namespace

int main(int argc, char** argv) {
  if (!valid_arguments(argc, argv)) {
    std::fprintf(stderr, "usage: progress-report [--csv | --start | --layout [uk | us]]\n");
    return 2;
  }
  const char* mode = argc > 1 ? argv[1] : "";
  std::string why;
  if (std::strcmp(mode, "--layout") == 0 && argc == 3) {
    std::unique_ptr<progress::Store> store = progress::open_learner_store(why);
    if (store != nullptr && store->write_setting(progress::SETTING_LAYOUT, argv[2], why)) return 0;
    std::fprintf(stderr, "the keyboard cannot be remembered: %s\n", why.c_str());
    return 1;
  }
  // Reading writes nothing and makes no folder.
  std::unique_ptr<progress::Store> store = progress::open_learner_store_to_read(why);
  if (std::strcmp(mode, "--start") == 0) {
    // A store that cannot be read gives a fresh start.
    std::string seen;
    std::string sound = "1";
    if (store != nullptr && store->read_setting(progress::SETTING_INTRODUCTION, seen) && seen == "1") {
      store->read_setting(progress::SETTING_SOUND, sound);
      std::printf("skip_start %s\n", sound == "0" ? "0" : "1");
    }
    return 0;
  }
  if (std::strcmp(mode, "--layout") == 0) {
    // A store that cannot be read has no choice in it.
    std::string layout;
    if (store != nullptr && store->read_setting(progress::SETTING_LAYOUT, layout) && is_layout(layout.c_str())) {
      std::printf("%s\n", layout.c_str());
    }
    return 0;
  }
  const bool table = mode[0] == '\0';
  if (store == nullptr && why.empty()) {
    std::fputs(table ? "No progress recorded yet\n" : progress::attempts_csv({}, "").c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  std::string text;
  if (store != nullptr) {
    const std::vector<progress::Attempt> attempts = store->attempts();
    text = table ? progress::attempts_table(attempts, store->key_records(progress::WEAK_KEY_ATTEMPTS),
                                            store->confusions(progress::PATTERNS_SHOWN),
                                            store->slowest_pairs(progress::PATTERNS_SHOWN))
                 : progress::attempts_csv(attempts, learner_name());
    why = store->read_failure();
  }
  if (!why.empty()) {
    std::fprintf(stderr, "progress cannot be read: %s\n", why.c_str());
    return 1;
  }
  std::fputs(text.c_str(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
