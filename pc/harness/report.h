// What a headless run leaves to look at: exit, output, and the machine's
// logs and flag bytes, as data and as the JSON report.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/harness/session.h"

namespace pc {
namespace harness {

struct HandoverRecord {
  std::string file;
  std::vector<std::string> args;
  bool started = false;
};

struct ToneRecord {
  uint32_t freq_hz = 0;
  uint32_t length_ms = 0;
};

struct Report {
  bool exited = false;  // false: ended by a signal (or still running)
  int exit_status = 0;
  bool killed = false;
  bool timed_out = false;
  std::string output;  // standard output
  std::string errors;  // standard error
  bool graphics = false;
  std::vector<HandoverRecord> handovers;
  uint8_t bios_flags = 0;
  uint8_t bios_flags2 = 0;
  std::vector<ToneRecord> tones;
  uint32_t bells = 0;
  uint32_t input_waits = 0;
  uint32_t keys_dropped = 0;  // by the keyboard's full buffer
};

Report collect_report(const Session& session);

// One JSON object: exit_status (null when not exited), killed, timed_out,
// stdout, video_mode, handovers, bios_flags, bios_flags2, tones, bells,
// input_waits, keys_dropped.
std::string report_json(const Report& report);

}  // namespace harness
}  // namespace pc
