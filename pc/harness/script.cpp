#include "pc/harness/script.h"

#include <cstdlib>

#include "pc/harness/key_names.h"
#include "pc/harness/shot.h"
#include "pc/harness/shot_texts.h"

namespace pc::harness {
namespace {

struct ActionName {
  const char* name;
  ActionKind kind;
};

// clang-format off
const ActionName action_names[] = {
  // name      kind
  {"tap",      ActionKind::tap},
  {"press",    ActionKind::press},
  {"release",  ActionKind::release},
  {"type",     ActionKind::type},
  {"byte",     ActionKind::byte},
  {"wait",     ActionKind::wait},
  {"shot",     ActionKind::shot},
  {"sleep",    ActionKind::sleep},
  {"send",     ActionKind::send},
  {"down",     ActionKind::down},
  {"up",       ActionKind::up},
};
// clang-format on

constexpr unsigned long MAX_SLEEP_MS = 3600000;

bool is_space(char c) { return c == ' ' || c == '\t'; }

bool find_action(const std::string& word, ActionKind& kind) {
  for (const ActionName& a : action_names) {
    if (word == a.name) {
      kind = a.kind;
      return true;
    }
  }
  return false;
}

bool parse_hex_byte(std::string text, uint8_t& byte) {
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text = text.substr(2);
  if (text.empty() || text.size() > 2) return false;
  char* end = nullptr;
  const unsigned long value = std::strtoul(text.c_str(), &end, 16);
  if (*end != '\0' || text[0] == '+' || text[0] == '-') return false;
  byte = static_cast<uint8_t>(value);
  return true;
}

bool parse_ms(const std::string& text, uint32_t& ms) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  const unsigned long value = std::strtoul(text.c_str(), nullptr, 10);
  if (text.size() > 10 || value > MAX_SLEEP_MS) return false;
  ms = static_cast<uint32_t>(value);
  return true;
}

// One line that is not blank or a comment: the action word, then its
// argument (for type: the rest of the line after one space).
bool parse_line(const std::string& line, int number, KeyboardLayout layout, Action& action, std::string& error) {
  const std::string where = "script line " + std::to_string(number) + ": ";
  size_t begin = 0;
  while (begin < line.size() && is_space(line[begin])) ++begin;
  size_t end = begin;
  while (end < line.size() && !is_space(line[end])) ++end;
  const std::string word = line.substr(begin, end - begin);
  std::string rest = end < line.size() ? line.substr(end + 1) : std::string();
  action.line = number;
  if (!find_action(word, action.kind)) {
    error = where + "unknown action '" + word + "'";
    return false;
  }
  if (action.kind == ActionKind::type) {
    if (rest.empty()) {
      error = where + "type needs text";
      return false;
    }
    for (const char c : rest) {
      ScanKey key{false, 0};
      if (!find_typed_key(c, key, layout)) {
        error = where + "cannot type '" + std::string(1, c) + "'";
        return false;
      }
      action.keys.push_back(key);
    }
    return true;
  }
  // Every other action takes at most one word.
  size_t arg_begin = 0;
  while (arg_begin < rest.size() && is_space(rest[arg_begin])) ++arg_begin;
  size_t arg_end = rest.size();
  while (arg_end > arg_begin && is_space(rest[arg_end - 1])) --arg_end;
  const std::string arg = rest.substr(arg_begin, arg_end - arg_begin);
  const bool wants_arg = action.kind != ActionKind::wait;
  if (!wants_arg && !arg.empty()) {
    error = where + word + " takes no argument";
    return false;
  }
  if (wants_arg && (arg.empty() || arg.find_first_of(" \t") != std::string::npos)) {
    error = where + word + " needs one argument";
    return false;
  }
  switch (action.kind) {
    case ActionKind::tap:
    case ActionKind::press:
    case ActionKind::release:
    case ActionKind::send:
    case ActionKind::down:
    case ActionKind::up: {
      ScanKey key{false, 0};
      if (!find_key(arg, key, layout)) {
        error = where + "unknown key '" + arg + "'";
        return false;
      }
      action.keys.push_back(key);
      return true;
    }
    case ActionKind::byte:
      if (!parse_hex_byte(arg, action.byte)) {
        error = where + "not a hex byte '" + arg + "'";
        return false;
      }
      return true;
    case ActionKind::sleep:
      if (!parse_ms(arg, action.ms)) {
        error = where + "not a time in milliseconds '" + arg + "'";
        return false;
      }
      return true;
    case ActionKind::shot: action.name = arg; return true;
    default: return true;
  }
}

bool run_action(Session& session, const Action& a, const std::string& shots_dir, std::string& error, bool& failed) {
  switch (a.kind) {
    case ActionKind::tap:
    case ActionKind::type:
      for (const ScanKey key : a.keys) {
        if (!session.tap(key)) return false;
      }
      return true;
    case ActionKind::press: return session.press(a.keys[0]);
    case ActionKind::release: session.release(a.keys[0]); return true;
    // At once, whether or not the program waits: make and break, or one.
    case ActionKind::send:
      session.queue_key(a.keys[0], true);
      session.queue_key(a.keys[0], false);
      return true;
    case ActionKind::down: session.queue_key(a.keys[0], true); return true;
    case ActionKind::up: session.queue_key(a.keys[0], false); return true;
    case ActionKind::byte: return session.send_byte(a.byte);
    case ActionKind::wait: return session.wait_for_input();
    case ActionKind::sleep: return session.sleep_ms(a.ms);
    case ActionKind::shot:
      if (!write_shot_png(session.machine(), shots_dir + "/" + a.name + ".png", error) ||
          !write_shot_texts(session.machine(), shots_dir + "/" + a.name + ".json", error)) {
        error = "script line " + std::to_string(a.line) + ": " + error;
        failed = true;
        return false;
      }
      return true;
  }
  return true;
}

}  // namespace

bool parse_script(const std::string& text, std::vector<Action>& actions, std::string& error, KeyboardLayout layout) {
  size_t at = 0;
  int number = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    Action action;
    if (!parse_line(line, number, layout, action, error)) return false;
    actions.push_back(action);
  }
  return true;
}

ScriptResult run_script(Session& session, const std::vector<Action>& actions, const std::string& shots_dir,
                        std::string& error) {
  for (const Action& a : actions) {
    bool failed = false;
    if (!run_action(session, a, shots_dir, error, failed)) {
      session.end_chain();
      return failed ? ScriptResult::failed : ScriptResult::timed_out;
    }
  }
  return session.finish() ? ScriptResult::done : ScriptResult::timed_out;
}

}  // namespace pc::harness
