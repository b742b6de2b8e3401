// progress-report: the learner's record on the command line, for the
// launcher's --progress and its start.
//   progress-report           a table of attempts and the weakest keys
//   progress-report --csv     the attempts as CSV with a header row
//   progress-report --start   nimotak's arguments for a learner who has seen
//                             the introduction ("skip_start" and the sound
//                             setting), nothing otherwise
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "progress/report.h"
#include "progress/store.h"

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "";
  if (argc > 2 || (mode[0] != '\0' && std::strcmp(mode, "--csv") != 0 && std::strcmp(mode, "--start") != 0)) {
    std::fprintf(stderr, "usage: progress-report [--csv | --start]\n");
    return 2;
  }
  std::string why;
  std::unique_ptr<progress::Store> store = progress::open_learner_store(why);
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
  if (store == nullptr) {
    std::fprintf(stderr, "progress cannot be read: %s\n", why.c_str());
    return 1;
  }
  const std::string text =
      mode[0] == '\0' ? progress::attempts_table(store->attempts(), store->key_records(progress::WEAK_KEY_ATTEMPTS))
                      : progress::attempts_csv(store->attempts());
  std::fputs(text.c_str(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
