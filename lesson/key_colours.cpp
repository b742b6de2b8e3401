#include "lesson/key_colours.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pc/graphics/bgi.h"
#include "progress/store.h"

namespace {

constexpr const char* COLOURS_VARIABLE = "NIMOTAK_COLOURS";

// The safe set keeps to colours whose lightness or blue-yellow balance
// differ, which all three kinds of colour blindness still see: blue for
// right and at the reference, light magenta for wrong and missed, brown for
// well below the reference. Missed and slow keys stand beside the resting brown Home
// Keys and the white keys, which stay as they are in both sets, so neither
// is brown nor yellow.
// clang-format off
const KeyColours SETS[] = {
  //                           pressed              typed                              results                rated                          letter
  // name                      right      wrong         right      after     wrong         missed        slow     good       middle      poor   at target   below
  {progress::COLOURS_STANDARD, GREEN,     RED,          GREEN,     LIGHTRED, RED,          RED,          MAGENTA, GREEN,     YELLOW,     RED,   LIGHTGREEN, YELLOW},
  {progress::COLOURS_SAFE,     LIGHTBLUE, LIGHTMAGENTA, LIGHTCYAN, YELLOW,   LIGHTMAGENTA, LIGHTMAGENTA, CYAN,    LIGHTBLUE, LIGHTGREEN, BROWN, LIGHTCYAN,  YELLOW},
};
// clang-format on

const KeyColours* chosen = &SETS[0];

}  // namespace

void choose_key_colours() {
  const char* name = std::getenv(COLOURS_VARIABLE);
  if (name == nullptr || name[0] == '\0') return;
  for (const KeyColours& set : SETS) {
    if (std::strcmp(name, set.name) == 0) {
      chosen = &set;
      return;
    }
  }
  std::fprintf(stderr, "lesson: %s takes %s or %s, not '%.20s': the standard colours are used\n", COLOURS_VARIABLE,
               progress::COLOURS_SAFE, progress::COLOURS_STANDARD, name);
}

const KeyColours& key_colours() { return *chosen; }
