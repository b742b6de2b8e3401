// The harness script: one action a line (tap, press, release, type, byte,
// wait, shot, sleep; and send, down, up, which put a key into the
// keyboard's buffer at once), read whole before the program starts, then
// run on a session.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/harness/session.h"

namespace pc {
namespace harness {

enum class ActionKind { tap, press, release, type, byte, wait, shot, sleep, send, down, up };

struct Action {
  ActionKind kind = ActionKind::wait;
  int line = 0;
  std::vector<ScanKey> keys;  // tap, press, release, send, down, up: one; type: one per character
  uint8_t byte = 0;
  std::string name;  // shot
  uint32_t ms = 0;   // sleep
};

// Parses a whole script, its keys those of the keyboard given. Blank lines
// and lines starting with '#' are skipped. On a bad line returns false and
// a one-line reason naming it.
bool parse_script(const std::string& text, std::vector<Action>& actions, std::string& error,
                  KeyboardLayout layout = KEYBOARD_UK);

enum class ScriptResult { done, timed_out, failed };

// Runs the actions, then the end of a script (a wait, the chain ended if it
// still runs). Shots go to shots_dir/NAME.png and NAME.json. failed: a shot could not be
// written (reason in error); the chain has been ended then.
ScriptResult run_script(Session& session, const std::vector<Action>& actions, const std::string& shots_dir,
                        std::string& error);

}  // namespace harness
}  // namespace pc
