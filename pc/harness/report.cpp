#include "pc/harness/report.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstring>

#include "pc/harness/json_writer.h"

namespace pc {
namespace harness {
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
  r.graphics = m.video_mode.load() == VIDEO_GRAPHICS;
  const uint32_t handovers = std::min<uint32_t>(m.handover_count.load(), HANDOVER_LOG_SIZE);
  for (uint32_t i = 0; i < handovers; ++i) r.handovers.push_back(handover_record(m.handovers[i]));
  r.bios_flags = m.bios_flags.load();
  r.bios_flags2 = m.bios_flags2.load();
  const uint32_t tones = std::min<uint32_t>(m.tone_count.load(), TONE_LOG_SIZE);
  for (uint32_t i = 0; i < tones; ++i) r.tones.push_back(ToneRecord{m.tones[i].freq_hz, m.tones[i].length_ms});
  r.bells = m.bells.load();
  r.input_waits = m.input_waits.load();
  return r;
}

std::string report_json(const Report& r) {
  JsonWriter w;
  w.begin_object();
  w.key("exit_status");
  if (r.exited) {
    w.number(r.exit_status);
  } else {
    w.null();
  }
  w.key("killed");
  w.boolean(r.killed);
  w.key("timed_out");
  w.boolean(r.timed_out);
  w.key("stdout");
  w.string(r.output);
  w.key("video_mode");
  w.string(r.graphics ? "graphics" : "text");
  w.key("handovers");
  w.begin_array();
  for (const HandoverRecord& h : r.handovers) {
    w.begin_object();
    w.key("file");
    w.string(h.file);
    w.key("args");
    w.begin_array();
    for (const std::string& a : h.args) w.string(a);
    w.end_array();
    w.key("started");
    w.boolean(h.started);
    w.end_object();
  }
  w.end_array();
  w.key("bios_flags");
  w.number(r.bios_flags);
  w.key("bios_flags2");
  w.number(r.bios_flags2);
  w.key("tones");
  w.begin_array();
  for (const ToneRecord& t : r.tones) {
    w.begin_object();
    w.key("hz");
    w.number(t.freq_hz);
    w.key("ms");
    w.number(t.length_ms);
    w.end_object();
  }
  w.end_array();
  w.key("bells");
  w.number(r.bells);
  w.key("input_waits");
  w.number(r.input_waits);
  w.end_object();
  return w.text() + "\n";
}

}  // namespace harness
}  // namespace pc
