#include "pc/services/dos.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "pc/services/display_notify.h"
#include "pc/services/program_machine.h"

namespace pc {
namespace {

constexpr int MAX_ARGS = 64;

void log_handover(MachineBlock& m, uint32_t index, const char* dos_name, const std::vector<const char*>& passed) {
  if (index >= static_cast<uint32_t>(HANDOVER_LOG_SIZE)) return;
  HandoverEntry& e = m.handovers[index];
  std::snprintf(e.file, sizeof e.file, "%s", dos_name);
  e.arg_count = 0;
  e.args_bytes = 0;
  for (const char* a : passed) {
    const size_t len = std::strlen(a);
    if (e.args_bytes + len + 1 > sizeof e.args) break;
    std::memcpy(e.args + e.args_bytes, a, len + 1);
    e.args_bytes += static_cast<uint32_t>(len + 1);
    ++e.arg_count;
  }
  e.started = 1;
}

// The folder from the block, whatever its bytes: up to its first zero byte
// and never past the field.
std::string program_folder(const MachineBlock& m) {
  return std::string(m.program_folder, strnlen(m.program_folder, sizeof m.program_folder));
}

}  // namespace

bool executable_name(const char* dos_name, char* out, int out_size) {
  if (dos_name == nullptr || out_size < 1) return false;
  size_t len = std::strlen(dos_name);
  if (len >= 4 && strcasecmp(dos_name + len - 4, ".exe") == 0) len -= 4;
  if (len == 0 || len >= static_cast<size_t>(out_size)) return false;
  for (size_t i = 0; i < len; ++i) {
    const unsigned char c = static_cast<unsigned char>(dos_name[i]);
    if (!std::isalnum(c) && c != '_' && c != '-') return false;  // no paths, no dots
    out[i] = static_cast<char>(std::tolower(c));
  }
  out[len] = '\0';
  return true;
}

void hand_over(const char* dos_name, const char* const args[]) {
  MachineBlock& m = machine();
  std::vector<const char*> passed;
  if (args != nullptr && args[0] != nullptr) {
    for (int i = 1; args[i] != nullptr && args[i][0] != '\0' && i < MAX_ARGS; ++i) passed.push_back(args[i]);
  }
  const uint32_t index = m.handover_count.fetch_add(1);
  log_handover(m, index, dos_name == nullptr ? "" : dos_name, passed);

  char name[64] = {0};
  int error_number = ENOENT;
  if (executable_name(dos_name, name, sizeof name)) {
    // Only the machine's program folder, never the current directory,
    // which holds the learner's lessons and may be shared with others.
    const std::string folder = program_folder(m);
    const std::string path = folder + "/" + name;
    if (!folder.empty() && folder[0] == '/') {
      std::vector<char*> argv;
      argv.push_back(const_cast<char*>(path.c_str()));
      for (const char* a : passed) argv.push_back(const_cast<char*>(a));
      argv.push_back(nullptr);
      std::fflush(stdout);
      hand_page_over(m);  // the wait screen stays while the next program starts
      execv(path.c_str(), argv.data());
      error_number = errno;
      rest_program(m, false);
    }
  }
  if (index < static_cast<uint32_t>(HANDOVER_LOG_SIZE)) m.handovers[index].started = 0;
  std::fprintf(stderr, "%s: cannot start %s: %s\n", program_invocation_short_name,
               name[0] != '\0'       ? name
               : dos_name == nullptr ? ""
                                     : dos_name,
               std::strerror(error_number));
}

}  // namespace pc
