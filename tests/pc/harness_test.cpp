// The harness library driving real program chains: keys reach the programs
// as a person's would, the chain keeps its machine across exec, and the
// machine's logs come back in the report.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "pc/harness/json_text.h"
#include "pc/harness/key_names.h"
#include "pc/harness/report.h"
#include "pc/harness/script.h"
#include "pc/harness/session.h"
#include "pc/services/keyboard.h"
#include "tests/support/pc_run.h"

namespace {

using pc::harness::Report;
using pc::harness::ScriptResult;
using pc::harness::Session;
using test_support::WorkDir;

// Signal 0 sends nothing and only checks that the pid exists; an exited child that is not yet
// reaped still exists, so this is true only once the process has been reaped.
bool process_gone(pid_t pid) { return kill(pid, 0) != 0 && errno == ESRCH; }

// Runs program (linked into a fresh directory) with the script; returns
// the session's output.
std::string run_probe(const char* program, const std::vector<std::string>& args, const std::string& script,
                      Report* report = nullptr) {
  // The session is declared after the directory, so it is destroyed first, while the linked
  // program is still on disk.
  WorkDir dir({program});
  std::vector<pc::harness::Action> actions;
  std::string error;
  // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function that
  // returns a value; on a parse failure the run goes on with whatever actions were parsed and the
  // test still fails.
  EXPECT_TRUE(pc::harness::parse_script(script, actions, error)) << error;
  // 10.0 is the session's time limit; the busy-program test passes 0.3 so that waits give up
  // quickly.
  Session session(10.0);
  // The first argument is the program's path in the work directory, followed by the caller's
  // arguments in order.
  std::vector<std::string> argv{dir.file(program)};
  argv.insert(argv.end(), args.begin(), args.end());
  EXPECT_TRUE(session.start(argv, dir.path(), error)) << error;
  EXPECT_EQ(pc::harness::run_script(session, actions, dir.path(), error), ScriptResult::done) << error;
  // The report is optional; it is collected after the whole script has run, so its logs cover the
  // entire run.
  if (report != nullptr) *report = pc::harness::collect_report(session);
  return session.output();
}

// Splits on newlines, keeps every line not exactly equal to dropped, and ends each kept line with
// a newline: "9C\nE0\n48\n" with "E0" gives "9C\n48\n". A text with no final newline gains one.
std::string without_lines(const std::string& text, const std::string& dropped) {
  std::istringstream in(text);
  std::string out;
  for (std::string line; std::getline(in, line);) {
    if (line != dropped) out += line + "\n";
  }
  return out;
}

// One row of the polling test. reads_per_pass is passed to the probe as its only argument.
struct PortCase {
  const char* name;
  const char* reads_per_pass;
  const char* script;
  bool drop_prefix_reads;  // an extended key's E0 may or may not be read on its own
  const char* expected;    // the probe's reads, one pass a line
};

// Lets gtest name a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const PortCase& c, std::ostream* os) { *os << c.name; }

class PortReads : public testing::TestWithParam<PortCase> {};

// Each case starts a fresh probe in its own directory, so no case sees keys left over from
// another.
TEST_P(PortReads, ProbeSeesEachByteAsAPollingProgramWould) {
  const PortCase& c = GetParam();
  std::string got = run_probe("probe-keys", {c.reads_per_pass}, c.script);
  // Dropping the E0 lines makes the expected text the same whether or not the probe caught the
  // prefix byte by itself.
  if (c.drop_prefix_reads) got = without_lines(got, "E0");
  EXPECT_EQ(got, c.expected);
}

// clang-format off
const PortCase port_cases[] = {
  // name                       reads  script                                   drop E0  reads seen
  {"tap_make_read_once",        "1",   "tap a\n",                               false,   "9C\n1E\n9E\n"},
  {"taps_in_order",             "1",   "tap a\ntap b\n",                        false,   "9C\n1E\n9E\n30\nB0\n"},
  {"extended_tap_read_once",    "1",   "tap up\n",                              true,    "9C\n48\nC8\n"},
  {"raw_bytes",                 "1",   "byte E0\nbyte 0x1d\n",                  false,   "9C\nE0\n1D\n"},
  {"esc_ends_the_probe",        "1",   "tap esc\ntap a\n",                      false,   "9C\n01\n81\n"},
  // Sent at once, one behind the other: each byte waits for the one
  // before to be read, so a doubled key keeps its release.
  {"sent_at_once_in_order",     "1",   "wait\nsend a\nsend a\ndown up\nup up\nsend esc\n", true,
                                                                                       "9C\n1E\n9E\n1E\n9E\n48\nC8\n01\n81\n"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Harness, PortReads, testing::ValuesIn(port_cases),
                         [](const testing::TestParamInfo<PortCase>& info) { return std::string(info.param.name); });

// expected is a std::string rather than a char pointer so that embedded NUL bytes, as in
// special_keys, are kept.
struct CharCase {
  const char* name;
  const char* script;
  std::string expected;  // the characters DOS 07h returns
};

void PrintTo(const CharCase& c, std::ostream* os) { *os << c.name; }

class TypedChars : public testing::TestWithParam<CharCase> {};

// Builds the probe's output format from the characters: each byte becomes two upper-case hex
// digits and a newline, so 'a' becomes "61\n".
TEST_P(TypedChars, ProbeReadsTheLayoutsCharacters) {
  const CharCase& c = GetParam();
  std::string expected;
  for (const char ch : c.expected) {
    char hex[4] = {0};
    // The cast to unsigned char stops a byte of 0x80 or above from printing as a sign-extended
    // value; hex has room for two digits and the terminator.
    std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(ch));
    expected += std::string(hex) + "\n";
  }
  EXPECT_EQ(run_probe("probe-chars", {}, c.script), expected);
}

// clang-format off
const CharCase char_cases[] = {
  // name              script                                                 characters read
  {"type_words",       "type the quick brown fox 1234567890\n",               "the quick brown fox 1234567890"},
  {"type_punctuation", "type `-=[];'#\\,./\n",                               "`-=[];'#\\,./"},
  {"type_keeps_space", "type  a \n",                                         " a "},
  {"special_keys",     "tap f1\ntap kp_enter\ntap kp_slash\ntap backslash\n", std::string("\x00\x3B\x0D/\\", 5)},
  {"held_shift",       "press lshift\ntap a\nrelease lshift\ntap a\n",        "Aa"},
  {"caps_lock",        "tap capslock\ntype q\ntap capslock\ntype q\n",        "Qq"},
  {"sent_at_once",     "send a\ndown lshift\nsend a\nup lshift\nsend a\n",     "aAa"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Harness, TypedChars, testing::ValuesIn(char_cases),
                         [](const testing::TestParamInfo<CharCase>& info) { return std::string(info.param.name); });

// A program that spins on the port with a key held down waits a moment on
// each repeated read, and that counts as waiting: keys, sleeps and shots go
// on while the key is held.
TEST(HarnessHeldKey, PollingAHeldKeyCountsAsWaitingForInput) {
  Report r;
  const std::string out = run_probe(
      "probe-poll", {}, "press lshift\nsleep 30\nshot held\ntap a\nwait\nrelease lshift\nwait\ntap esc\n", &r);
  // The probe's output lists every byte it read, in order; Esc's make and break end it, and the
  // run ends without the time limit being hit.
  EXPECT_EQ(out, "9C\n2A\n1E\n9E\nAA\n01\n");
  EXPECT_TRUE(r.exited);
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_FALSE(r.timed_out);

  // Every read of a pass sees the held key, and the release after it.
  // The probe ends by itself after the pass that reads the Esc break; the
  // last sleep lets that pass finish, since its held reads count as waits
  // and the end of a script ends a program that waits.
  const std::string passes =
      run_probe("probe-keys", {"3"}, "press lshift\nsleep 100\nrelease lshift\ntap esc\nsleep 200\n");
  // With three reads per pass, a line holding the make byte three times shows that each read of
  // one pass saw the held key.
  const size_t held = passes.find("\n2A 2A 2A\n");
  EXPECT_NE(held, std::string::npos) << passes;
  // The release must come after that held pass, not before it.
  EXPECT_NE(passes.find("AA", held), std::string::npos) << passes;
  // The last read is the Esc break, so the probe ended by itself rather than being cut off
  // mid-pass.
  EXPECT_EQ(passes.substr(passes.size() - 3), "81\n") << passes;
}

TEST(HarnessChain, SecondProgramFindsTheFirstOnesMachineAfterExec) {
  WorkDir dir({"chain-first", "chain-second"});
  Session session(10.0);
  std::string error;
  ASSERT_TRUE(session.start({dir.file("chain-first")}, dir.path(), error)) << error;
  // Returns once the second program waits for a key, which happens after both programs have
  // printed their lines.
  ASSERT_TRUE(session.wait_for_input());
  ASSERT_TRUE(session.running());
  EXPECT_EQ(session.output(),
            "first: handing over to CHAIN-SECOND.EXE\n"
            "second: args [alpha] [two words]; wrong pixels 0; flags 60; visual page 1\n");
  // The second program reports this key back as 0D, which the check at the end looks for.
  ASSERT_TRUE(session.tap({false, 0x1C}));
  ASSERT_TRUE(session.finish());
  const Report r = pc::harness::collect_report(session);
  EXPECT_TRUE(r.exited);
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_FALSE(r.killed);
  EXPECT_TRUE(r.graphics);
  // The flags set before the exec survive into the report as exactly these two lock bits.
  EXPECT_EQ(r.bios_flags, pc::BIOS_CAPS_LOCK | pc::BIOS_NUM_LOCK);
  // Exactly one hand-over: the first program's exec of the second one.
  ASSERT_EQ(r.handovers.size(), 1u);
  EXPECT_EQ(r.handovers[0].file, "CHAIN-SECOND.EXE");
  EXPECT_EQ(r.handovers[0].args, (std::vector<std::string>{"alpha", "two words"}));
  EXPECT_TRUE(r.handovers[0].started);
  EXPECT_NE(session.output().find("second: key 0D\n"), std::string::npos);
}

// Given a file name that is not in the work directory, the exec fails; the hand-over is still
// logged with its fixed arguments but marked as not started.
TEST(HarnessChain, FailedHandOverIsLoggedAndTheProgramGoesOn) {
  Report r;
  const std::string out = run_probe("chain-first", {"NOPE.EXE"}, "", &r);
  EXPECT_EQ(out, "first: handing over to NOPE.EXE\nfirst: hand-over to NOPE.EXE failed, going on\n");
  ASSERT_EQ(r.handovers.size(), 1u);
  EXPECT_EQ(r.handovers[0].file, "NOPE.EXE");
  EXPECT_EQ(r.handovers[0].args, (std::vector<std::string>{"alpha", "two words"}));
  EXPECT_FALSE(r.handovers[0].started);
  EXPECT_TRUE(r.exited);
  EXPECT_EQ(r.exit_status, 0);
}

TEST(HarnessLogs, ToneAndBellReachTheReport) {
  Report r;
  const std::string out = run_probe("probe-tones", {}, "", &r);
  ASSERT_EQ(r.tones.size(), 1u);
  EXPECT_EQ(r.tones[0].freq_hz, 550u);
  EXPECT_EQ(r.tones[0].length_ms, 50u);
  EXPECT_EQ(r.bells, 1u);
  // The literal is split because "\x9C5" would be read as one hex escape; the output is a bell,
  // the byte 9C, then "5\n".
  EXPECT_EQ(out,
            "\a\x9C"
            "5\n");
  // The probe never waits for input, so no wait is counted.
  EXPECT_EQ(r.input_waits, 0u);
}

// finish with the program still waiting for a key kills it rather than letting it exit; the single
// counted wait is the one it was blocked in.
TEST(HarnessEnd, ChainStillWaitingIsTerminatedAndReaped) {
  WorkDir dir({"probe-keys"});
  Session session(10.0);
  std::string error;
  ASSERT_TRUE(session.start({dir.file("probe-keys")}, dir.path(), error)) << error;
  ASSERT_TRUE(session.finish());
  const Report r = pc::harness::collect_report(session);
  EXPECT_TRUE(r.killed);
  EXPECT_FALSE(r.exited);
  EXPECT_FALSE(r.timed_out);
  EXPECT_EQ(r.input_waits, 1u);
  EXPECT_TRUE(process_gone(session.pid()));
}

// probe-busy never waits for input, so with a 0.3 limit wait_for_input times out and the session
// kills the program.
TEST(HarnessEnd, WaitGivesUpOnAProgramThatNeverWaits) {
  WorkDir dir({"probe-busy"});
  Session session(0.3);
  std::string error;
  ASSERT_TRUE(session.start({dir.file("probe-busy")}, dir.path(), error)) << error;
  EXPECT_FALSE(session.wait_for_input());
  EXPECT_TRUE(session.timed_out());
  EXPECT_TRUE(session.killed());
  EXPECT_FALSE(session.running());
  EXPECT_TRUE(process_gone(session.pid()));
  // Once the session has given up, it refuses further keys.
  EXPECT_FALSE(session.tap({false, 0x1E}));  // nothing more after giving up
}

TEST(HarnessOutput, ChattyProgramNeverBlocksOnItsOutput) {
  // 3 << 20 is 3145728 bytes. The session has to drain the output while the program runs, or the
  // child would stall on a full pipe and never reach its wait for input.
  constexpr size_t BYTES = 3 << 20;  // beyond any pipe buffer
  WorkDir dir({"probe-chatty"});
  Session session(10.0);
  std::string error;
  ASSERT_TRUE(session.start({dir.file("probe-chatty"), std::to_string(BYTES)}, dir.path(), error)) << error;
  ASSERT_TRUE(session.wait_for_input());
  EXPECT_TRUE(session.running());
  // Every byte written is kept, none dropped or added.
  EXPECT_EQ(session.output().size(), BYTES);
  ASSERT_TRUE(session.tap({false, 0x1E}));
  ASSERT_TRUE(session.finish());
  EXPECT_FALSE(session.killed());
}

// There are 42 named keys, 12 function keys, 10 digits with their 10 keypad twins and 26 letters,
// 100 names in all; each must resolve to a distinct pair of extended flag and code.
TEST(HarnessKeys, EveryKeyNameIsADistinctKey) {
  std::vector<std::string> names{
      "esc",       "grave",     "minus",      "equals",  "backspace", "tab",       "lbracket", "rbracket", "enter",
      "capslock",  "semicolon", "apostrophe", "hash",    "lshift",    "backslash", "comma",    "period",   "slash",
      "rshift",    "lctrl",     "lalt",       "space",   "ralt",      "rctrl",     "insert",   "delete",   "home",
      "end",       "pgup",      "pgdn",       "up",      "down",      "left",      "right",    "numlock",  "scrolllock",
      "kp_period", "kp_plus",   "kp_minus",   "kp_star", "kp_slash",  "kp_enter"};
  for (int i = 1; i <= 12; ++i) names.push_back("f" + std::to_string(i));
  for (int i = 0; i <= 9; ++i) {
    names.push_back(std::to_string(i));
    names.push_back("kp" + std::to_string(i));
  }
  for (char c = 'a'; c <= 'z'; ++c) names.emplace_back(1, c);
  std::set<std::pair<bool, int>> keys;
  for (const std::string& name : names) {
    pc::ScanKey key{false, 0};
    ASSERT_TRUE(pc::harness::find_key(name, key)) << name;
    // insert reports false on a duplicate, naming the second name that maps to an already used
    // key.
    EXPECT_TRUE(keys.insert({key.extended, key.code}).second) << name << " shares its key";
  }
  pc::ScanKey key{false, 0};
  // Lookup is case sensitive, so "A" is refused, and so is the empty name.
  EXPECT_FALSE(pc::harness::find_key("A", key));
  EXPECT_FALSE(pc::harness::find_key("", key));
}

struct ScriptErrorCase {
  const char* name;
  const char* script;
  const char* error;
};

void PrintTo(const ScriptErrorCase& c, std::ostream* os) { *os << c.name; }

class ScriptErrors : public testing::TestWithParam<ScriptErrorCase> {};

TEST_P(ScriptErrors, BadLineIsNamed) {
  std::vector<pc::harness::Action> actions;
  std::string error;
  EXPECT_FALSE(pc::harness::parse_script(GetParam().script, actions, error));
  EXPECT_EQ(error, GetParam().error);
}

// clang-format off
const ScriptErrorCase script_error_cases[] = {
  // name               script                          error
  {"unknown_key",       "# keys\n\ntap a\ntap foo\n",   "script line 4: unknown key 'foo'"},
  {"unknown_action",    "wait\njump\n",                 "script line 2: unknown action 'jump'"},
  {"upper_case_type",   "type Hello\n",                 "script line 1: cannot type 'H'"},
  {"empty_type",        "type\n",                       "script line 1: type needs text"},
  {"bad_byte",          "byte 1G\n",                    "script line 1: not a hex byte '1G'"},
  {"byte_too_wide",     "byte 100\n",                   "script line 1: not a hex byte '100'"},
  {"bad_sleep",         "sleep -5\n",                   "script line 1: not a time in milliseconds '-5'"},
  {"wait_argument",     "wait 5\n",                     "script line 1: wait takes no argument"},
  {"two_keys",          "press a b\n",                  "script line 1: press needs one argument"},
  {"no_shot_name",      "shot\r\n",                     "script line 1: shot needs one argument"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Harness, ScriptErrors, testing::ValuesIn(script_error_cases),
                         [](const testing::TestParamInfo<ScriptErrorCase>& info) {
                           // The case name becomes the test's suffix, so names use only letters,
                           // digits and underscores.
                           return std::string(info.param.name);
                         });

TEST(HarnessJson, ByteStringsKeepEveryByte) {
  // clang-format off
  const std::pair<std::string, std::string> cases[] = {
    // bytes                              JSON
    {"plain",                             "\"plain\""},
    {"q\"b\\s",                           "\"q\\\"b\\\\s\""},
    {"\n\r\t\b\f",                        "\"\\n\\r\\t\\b\\f\""},
    {std::string("\x00\x07\x1f\x7f", 4),  "\"\\u0000\\u0007\\u001f\x7f\""},
    {"\x9C\xFF\x80",                      "\"\xC2\x9C\xC3\xBF\xC2\x80\""},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(pc::harness::json_string(c.first), c.second) << c.second;
}

}  // namespace
