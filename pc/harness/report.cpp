#include "pc/harness/report.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstring>

#include "pc/harness/json_text.h"

namespace pc::harness {
namespace {

HandoverRecord handover_record(const HandoverEntry& e) {
  HandoverRecord r;
  r.file.assign(e.file, strnlen(e.file, sizeof e.file));
  const size_t used = std::min<size_t>(e.args_bytes, sizeof e.args);
  size_t at = 0;
  for (uint32_t i = 0; i < e.arg_count && at < used; ++i) {
    const size_t len = strnlen(e.args + at, used - at);
    r.args.emplace_back(e.args + at, len);
    at += len + 1;
  }
  r.started = e.started != 0;
  return r;
}

}  // namespace

Report collect_report(const Session& session) {
  const MachineBlock& m = session.machine();
  Report r;
  const int status = session.wait_status();
  r.exited = !session.running() && WIFEXITED(status);
  r.exit_status = r.exited ? WEXITSTATUS(status) : 0;
  r.killed = session.killed();
  r.timed_out = session.timed_out();
  r.output = session.output();
  r.errors = session.errors();
  r.graphics = m.video_mode.load() == VIDEO_GRAPHICS;
  const uint32_t handovers = std::min<uint32_t>(m.handover_count.load(), HANDOVER_LOG_SIZE);
  for (uint32_t i = 0; i < handovers; ++i) r.handovers.push_back(handover_record(m.handovers[i]));
  r.bios_flags = m.bios_flags.load();
  r.bios_flags2 = m.bios_flags2.load();
  const uint32_t tones = std::min<uint32_t>(m.tone_count.load(), TONE_LOG_SIZE);
  for (uint32_t i = 0; i < tones; ++i) r.tones.push_back(ToneRecord{m.tones[i].freq_hz, m.tones[i].length_ms});
  r.bells = m.bells.load();
  r.input_waits = m.input_waits.load();
  r.keys_dropped = m.keys_dropped.load();
  return r;
}

std::string report_json(const Report& r) {
  JsonDocument handovers = JsonDocument::array();
  for (const HandoverRecord& h : r.handovers) {
    JsonDocument args = JsonDocument::array();
    for (const std::string& a : h.args) args.push_back(byte_text(a));
    handovers.push_back({{"file", byte_text(h.file)}, {"args", args}, {"started", h.started}});
  }
  JsonDocument tones = JsonDocument::array();
  for (const ToneRecord& t : r.tones) tones.push_back({{"hz", t.freq_hz}, {"ms", t.length_ms}});
  const JsonDocument report = {
      {"exit_status", r.exited ? JsonDocument(r.exit_status) : JsonDocument(nullptr)},
      {"killed", r.killed},
      {"timed_out", r.timed_out},
      {"stdout", byte_text(r.output)},
      {"stderr", byte_text(r.errors)},
      {"video_mode", r.graphics ? "graphics" : "text"},
      {"handovers", handovers},
      {"bios_flags", r.bios_flags},
      {"bios_flags2", r.bios_flags2},
      {"tones", tones},
      {"bells", r.bells},
      {"input_waits", r.input_waits},
      {"keys_dropped", r.keys_dropped},
  };
  return one_line(report) + "\n";
}

}  // namespace pc::harness
