#include "pc/hardware/machine.h"

#include <fcntl.h>
#include <linux/futex.h>
#include <sys/auxv.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "pc/hardware/os.h"

namespace pc {
namespace {

static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t), "a counter of the block is a futex word");

uint32_t* futex_word(std::atomic<uint32_t>& word) { return reinterpret_cast<uint32_t*>(&word); }

MachineBlock* map_fd(int fd) {
  void* p = mmap(nullptr, sizeof(MachineBlock), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  return p == MAP_FAILED ? nullptr : static_cast<MachineBlock*>(p);
}

}  // namespace

// Neither side can change the file's size once made: a program that shrank
// it would leave the other side's mapping with pages that fault.
constexpr int SIZE_SEALS = F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL;

MachineBlock* create_machine(int& fd_out) {
  const int fd = memfd_create("nimotak-machine", MFD_ALLOW_SEALING);
  if (fd < 0) return nullptr;
  if (ftruncate(fd, static_cast<off_t>(sizeof(MachineBlock))) != 0 || fcntl(fd, F_ADD_SEALS, SIZE_SEALS) != 0) {
    const int saved = errno;
    close(fd);
    errno = saved;
    return nullptr;
  }
  MachineBlock* block = map_fd(fd);
  if (block == nullptr) {
    const int saved = errno;
    close(fd);
    errno = saved;
    return nullptr;
  }
  // The file starts zeroed; every counter, flag and page begins at 0.
  block->magic = MACHINE_MAGIC;
  block->version = MACHINE_VERSION;
  block->size = sizeof(MachineBlock);
  // The learner started the first program by pressing Enter: the port holds
  // that key's release code, as the controller would.
  block->port.store(0x9C);
  fd_out = fd;
  return block;
}

MachineBlock* map_machine(int fd, const char*& why) {
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    why = "the descriptor is not open (stale machine variable)";
    return nullptr;
  }
  // The header first: magic, version and size say whose block this is.
  struct Header {
    uint32_t magic;
    uint32_t version;
    uint64_t size;
  } header{};
  static_assert(offsetof(MachineBlock, size) + sizeof(uint64_t) == sizeof(Header), "machine header");
  if (!S_ISREG(st.st_mode) || pread(fd, &header, sizeof header, 0) != static_cast<ssize_t>(sizeof header) ||
      header.magic != MACHINE_MAGIC) {
    why = "the descriptor does not hold a machine";
    return nullptr;
  }
  if (header.version != MACHINE_VERSION || header.size != sizeof(MachineBlock) ||
      static_cast<uint64_t>(st.st_size) != sizeof(MachineBlock)) {
    why = "the machine block is of another version";
    return nullptr;
  }
  const int seals = fcntl(fd, F_GET_SEALS);
  if (seals < 0 || (seals & SIZE_SEALS) != SIZE_SEALS) {
    why = "the machine block's size is not sealed";
    return nullptr;
  }
  MachineBlock* block = map_fd(fd);
  if (block == nullptr) why = "the machine block cannot be mapped";
  return block;
}

bool set_program_folder(MachineBlock& m, const std::string& folder) {
  if (folder.empty() || folder[0] != '/' || folder.size() >= sizeof m.program_folder) return false;
  std::memcpy(m.program_folder, folder.c_str(), folder.size() + 1);
  return true;
}

std::string started_from_folder() {
  // The kernel gives the path's address as a number.
  const char* path = reinterpret_cast<const char*>(getauxval(AT_EXECFN));  // NOLINT(performance-no-int-to-ptr)
  if (path == nullptr || path[0] == '\0') return {};
  std::string folder(path);
  const size_t slash = folder.rfind('/');
  folder.resize(slash == std::string::npos ? 0 : slash);
  if (path[0] == '/') return folder.empty() ? "/" : folder;
  char cwd[PATH_MAX] = {0};
  if (getcwd(cwd, sizeof cwd) == nullptr) return {};
  return folder.empty() ? std::string(cwd) : std::string(cwd) + "/" + folder;
}

void announce_machine(int fd) {
  const std::string text = std::to_string(fd);
  setenv(MACHINE_FD_VARIABLE, text.c_str(), 1);
}

void wait_for_change(std::atomic<uint32_t>& word, uint32_t seen, const timespec* timeout) {
  syscall(SYS_futex, futex_word(word), FUTEX_WAIT, seen, timeout, nullptr, 0);
}

void wake_waiters(std::atomic<uint32_t>& word) {
  syscall(SYS_futex, futex_word(word), FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
}

void notify_display(MachineBlock& m) {
  if (m.hardware.load() != HARDWARE_DISPLAY) return;
  m.display_events.fetch_add(1);
  wake_waiters(m.display_events);
}

bool start_up_black(const uint8_t* page) {
  return page[0] == 0 && std::memcmp(page, page + 1, static_cast<size_t>(PAGE_WIDTH) * PAGE_HEIGHT - 1) == 0;
}

}  // namespace pc
