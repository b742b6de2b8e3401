// progress-report: the learner's record on the command line, for the
// launcher's --progress and its start.
//   progress-report              a table of attempts, the weakest keys, the
//                                keys pressed instead and the slow pairs
//   progress-report --csv        the attempts as CSV with a header row, each
//                                row with the learner's account name
//   ... --keyboard K             either, of the attempts typed on keyboard K
//                                (without it: the keyboard the learner
//                                chose, else the one of the last attempt)
//   progress-report --start      nimotak's arguments for a learner who has
//                                seen the introduction ("skip_start" and the
//                                sound setting), nothing otherwise
//   progress-report --layout     the keyboard the learner chose, by its
//                                name, nothing when none was chosen ("uk"
//                                and a line on stderr for a name this
//                                version does not know)
//   progress-report --layout K   remembers K, a keyboard's name, as that choice
//   progress-report --colours    the colours the learner chose ("safe" or
//                                "standard"), nothing when none was chosen
//                                or the name is not one this version knows
//   progress-report --colours C  remembers C, "safe" or "standard", as that
//                                choice
// Only the two that remember write to the store; the others read it as it
// is and make nothing: no store, no folder.
#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "pc/hardware/keyboards.h"
#include "progress/report.h"
#include "progress/store.h"

namespace {

bool is_layout(const char* text) {
  pc::KeyboardLayout layout = pc::KEYBOARD_UK;
  return pc::keyboard_layout_named(text, layout);
}

bool is_colours(const char* text) {
  return std::strcmp(text, progress::COLOURS_SAFE) == 0 || std::strcmp(text, progress::COLOURS_STANDARD) == 0;
}

// The mode (empty for the table) and the keyboard named with --keyboard;
// false for arguments no mode takes.
bool read_arguments(int argc, char** argv, std::string& mode, std::string& keyboard) {
  int at = 1;
  if (at < argc && std::strcmp(argv[at], "--keyboard") != 0) mode = argv[at++];
  if (mode == "--layout") return argc == 2 || (argc == 3 && is_layout(argv[2]));
  if (mode == "--colours") return argc == 2 || (argc == 3 && is_colours(argv[2]));
  if (mode == "--start") return argc == 2;
  if (!mode.empty() && mode != "--csv") return false;
  if (at < argc && std::strcmp(argv[at], "--keyboard") == 0 && at + 1 < argc && is_layout(argv[at + 1])) {
    keyboard = argv[at + 1];
    at += 2;
  }
  return at == argc;
}

// A remembered name as a terminal may show it: printable ASCII alone, at
// most 20 characters.
std::string shown_name(const std::string& name) {
  std::string out;
  for (const char c : name.substr(0, 20)) out += c >= ' ' && c < 127 ? c : '?';
  return out;
}

// The keyboard whose record --progress shows: the one the learner chose,
// else the one of the last attempt, else the UK one.
std::string keyboard_in_use(progress::Store& store) {
  std::string keyboard;
  if (store.read_setting(progress::SETTING_LAYOUT, keyboard) && is_layout(keyboard.c_str())) return keyboard;
  keyboard = store.latest_keyboard();
  return is_layout(keyboard.c_str()) ? keyboard : progress::DEFAULT_KEYBOARD;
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
  std::string mode;
  std::string keyboard;
  if (!read_arguments(argc, argv, mode, keyboard)) {
    std::fprintf(stderr, "usage: progress-report [--csv] [--keyboard K] | --start | --layout [K] | --colours [C]\n");
    return 2;
  }
  std::string why;
  if (mode == "--layout" && argc == 3) {
    std::unique_ptr<progress::Store> store = progress::open_learner_store(why);
    if (store != nullptr && store->write_setting(progress::SETTING_LAYOUT, argv[2], why)) return 0;
    std::fprintf(stderr, "the keyboard cannot be remembered: %s\n", why.c_str());
    return 1;
  }
  if (mode == "--colours" && argc == 3) {
    std::unique_ptr<progress::Store> store = progress::open_learner_store(why);
    if (store != nullptr && store->write_setting(progress::SETTING_COLOURS, argv[2], why)) return 0;
    std::fprintf(stderr, "the colours cannot be remembered: %s\n", why.c_str());
    return 1;
  }
  // Reading writes nothing and makes no folder.
  std::unique_ptr<progress::Store> store = progress::open_learner_store_to_read(why);
  if (mode == "--start") {
    // A store that cannot be read gives a fresh start.
    std::string seen;
    std::string sound = "1";
    if (store != nullptr && store->read_setting(progress::SETTING_INTRODUCTION, seen) && seen == "1") {
      store->read_setting(progress::SETTING_SOUND, sound);
      std::printf("skip_start %s\n", sound == "0" ? "0" : "1");
    }
    return 0;
  }
  if (mode == "--layout") {
    // A store that cannot be read has no choice in it.
    std::string layout;
    if (store != nullptr && store->read_setting(progress::SETTING_LAYOUT, layout)) {
      if (!is_layout(layout.c_str())) {
        std::fprintf(stderr,
                     "nimotak-trainer: the keyboard remembered, %s, is not one this version knows: uk is used\n",
                     shown_name(layout).c_str());
        layout = progress::DEFAULT_KEYBOARD;
      }
      std::printf("%s\n", layout.c_str());
    }
    return 0;
  }
  if (mode == "--colours") {
    // Nothing remembered, or nothing this version knows: the standard set.
    std::string colours;
    if (store != nullptr && store->read_setting(progress::SETTING_COLOURS, colours) && is_colours(colours.c_str())) {
      std::printf("%s\n", colours.c_str());
    }
    return 0;
  }
  const bool table = mode.empty();
  if (store == nullptr && why.empty()) {
    std::fputs(table ? "No progress recorded yet\n" : progress::attempts_csv({}, "", "").c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  std::string text;
  if (store != nullptr) {
    if (keyboard.empty()) keyboard = keyboard_in_use(*store);
    store->keep_to_keyboard(keyboard);
    const std::vector<progress::Attempt> attempts = store->attempts();
    text = table ? "Keyboard: " + keyboard + "\n\n" +
                       progress::attempts_table(attempts, store->key_records(progress::WEAK_KEY_ATTEMPTS),
                                                store->confusions(progress::PATTERNS_SHOWN),
                                                store->slowest_pairs(progress::PATTERNS_SHOWN))
                 : progress::attempts_csv(attempts, learner_name(), keyboard);
    why = store->read_failure();
  }
  if (!why.empty()) {
    std::fprintf(stderr, "progress cannot be read: %s\n", why.c_str());
    return 1;
  }
  std::fputs(text.c_str(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
