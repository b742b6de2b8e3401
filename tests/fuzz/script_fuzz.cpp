// pc-run's script parser on any text: a script parses into actions in line
// order, each key action with the key it sends (running one reads it), or
// fails with a one-line reason.
#include <string>
#include <vector>

#include "pc/harness/script.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {  // NOLINT(readability-identifier-naming)
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<pc::harness::Action> actions;
  std::string error;
  if (pc::harness::parse_script(text, actions, error)) {
    int line = 0;
    for (const pc::harness::Action& a : actions) {
      fuzz::require(a.line > line, "actions come in line order");
      line = a.line;
      using pc::harness::ActionKind;
      const bool one_key = a.kind == ActionKind::tap || a.kind == ActionKind::press || a.kind == ActionKind::release ||
                           a.kind == ActionKind::send || a.kind == ActionKind::down || a.kind == ActionKind::up;
      if (one_key) fuzz::require(a.keys.size() == 1, "a key action holds one key");
      if (a.kind == pc::harness::ActionKind::type) fuzz::require(!a.keys.empty(), "type holds a key");
    }
  } else {
    fuzz::require(!error.empty() && error.find('\n') == std::string::npos, "a bad script gives a one-line reason");
  }
  return 0;
}
