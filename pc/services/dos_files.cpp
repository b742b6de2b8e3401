#include "pc/services/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "pc/services/dos_names.h"
#include "pc/services/dos_temporaries.h"

namespace pc {

struct DosFile {
  int fd = -1;
  bool writing = false;
  bool failed = false;        // a write went wrong
  std::string target;         // the name the new content goes to
  std::string temporary;      // its hidden name beside the target, once it has one
  sigset_t signals_before{};  // the signal mask from before a write was opened
};

namespace {

std::string upper_case(const char* name) {
  std::string s(name);
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

// An ordinary file of the directory itself: DOS knows no links, so a link
// is no file here, whatever it points to.
bool is_ordinary_file(const std::string& name, struct stat& st) {
  return lstat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The entry of the current directory that a DOS name stands for, to be
// written: the name as given when it exists, else the first entry in name
// order that equals it but for letter case. Empty when there is none.
std::string existing_entry(const char* name) {
  struct stat st {};
  if (lstat(name, &st) == 0) return name;
  DIR* dir = opendir(".");
  if (dir == nullptr) return {};
  std::string found;
  while (const dirent* e = readdir(dir)) {
    if (strcasecmp(e->d_name, name) == 0 && (found.empty() || e->d_name < found)) found = e->d_name;
  }
  closedir(dir);
  return found;
}

// The other entries of the current directory that equal a DOS name but for
// letter case, in name order.
std::vector<std::string> case_variants(const char* name) {
  std::vector<std::string> found;
  DIR* dir = opendir(".");
  if (dir == nullptr) return found;
  while (const dirent* e = readdir(dir)) {
    if (strcasecmp(e->d_name, name) == 0 && std::strcmp(e->d_name, name) != 0) found.emplace_back(e->d_name);
  }
  closedir(dir);
  std::sort(found.begin(), found.end());
  return found;
}

// An entry of the current directory opened for reading, when it is an
// ordinary file of the directory itself (DOS knows no links, devices or
// FIFOs). The open neither follows a link nor waits (a FIFO's would wait
// for a writer, for ever), and what was opened is judged on the descriptor:
// an entry swapped after any earlier look is judged as what it is now.
// -1 when it is no such file.
int open_ordinary(const std::string& entry) {
  const int fd = open(entry.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return -1;
  }
  return fd;
}

DosFile* reading(int fd) {
  if (fd < 0) return nullptr;
  DosFile* file = new DosFile;
  file->fd = fd;
  return file;
}

// One part of a name (base or extension) against the same part of a
// pattern: "*" takes the rest, "?" any one character or none at the end.
bool part_matches(const char* pattern, size_t pattern_len, const char* part, size_t part_len) {
  size_t i = 0;
  for (; i < pattern_len; ++i) {
    const char p = pattern[i];
    if (p == '*') return true;
    if (i >= part_len) {
      if (p != '?') return false;
      continue;
    }
    if (p != '?' && strncasecmp(&pattern[i], &part[i], 1) != 0) return false;
  }
  return i >= part_len;
}

void split(const char* name, size_t& base_len, const char*& extension) {
  const char* dot = std::strchr(name, '.');
  base_len = dot == nullptr ? std::strlen(name) : static_cast<size_t>(dot - name);
  extension = dot == nullptr ? "" : dot + 1;
}

bool name_matches(const char* pattern, const char* name) {
  size_t pattern_base = 0;
  size_t name_base = 0;
  const char* pattern_extension = nullptr;
  const char* name_extension = nullptr;
  split(pattern, pattern_base, pattern_extension);
  split(name, name_base, name_extension);
  return part_matches(pattern, pattern_base, name, name_base) &&
         part_matches(pattern_extension, std::strlen(pattern_extension), name_extension, std::strlen(name_extension));
}

bool write_all(int fd, const char* bytes, size_t count) {
  while (count > 0) {
    const ssize_t n = write(fd, bytes, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    count -= static_cast<size_t>(n);
  }
  return true;
}

// A file with no write permission for anyone carries DOS's read-only
// attribute, which holds for every writer, root included.
bool is_read_only(const struct stat& st) { return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0; }

// The permissions a file created now would get.
mode_t new_file_mode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

void sync_directory() {
  const int dir = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  fsync(dir);
  close(dir);
}

// A written file without a name gets a hidden one beside its target, from
// which a rename puts it in place in one step.
bool give_name(DosFile& file) {
  if (!file.temporary.empty()) return true;
  char path[64] = {0};
  std::snprintf(path, sizeof path, "/proc/self/fd/%d", file.fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = temporary_name(file.target, getpid(), attempt);
    if (linkat(AT_FDCWD, path, AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      file.temporary = name;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

bool take_next(DosFind& find) {
  if (find.next >= find.matches.size()) return false;
  std::snprintf(find.name, sizeof find.name, "%s", find.matches[find.next].name.c_str());
  ++find.next;
  return true;
}

}  // namespace

DosFile* dos_open_read(const char* name) {
  if (!is_dos_name(name)) return nullptr;
  int fd = open_ordinary(name);
  if (fd >= 0) return reading(fd);
  for (const std::string& entry : case_variants(name)) {
    fd = open_ordinary(entry);
    if (fd >= 0) break;
  }
  return reading(fd);
}

DosFile* dos_open_found(const DosFind& find) {
  if (find.next == 0 || find.next > find.matches.size()) return nullptr;
  return reading(open_ordinary(find.matches[find.next - 1].entry));
}

DosFile* dos_open_write(const char* name) {
  if (!is_dos_name(name)) return nullptr;
  // A file-size limit must make a write fail, not end the program.
  std::signal(SIGXFSZ, SIG_IGN);
  remove_dead_temporaries();

  std::string target = existing_entry(name);
  mode_t mode = new_file_mode();
  if (target.empty()) {
    target = upper_case(name);
  } else {
    struct stat st {};
    if (!is_ordinary_file(target, st) || is_read_only(st) || access(target.c_str(), W_OK) != 0) return nullptr;
    mode = st.st_mode & 07777;
  }
  // The new content goes into a file without a name, so that a program
  // ended while writing leaves nothing behind; where the file system has no
  // such files, into a hidden one.
  std::string temporary;
  int fd = open(".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  if (fd < 0) {
    temporary = temporary_pattern(target, getpid());
    fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return nullptr;
  }
  fchmod(fd, mode);
  DosFile* file = new DosFile;
  // The window closed, or the chain told to end, while the new content is
  // on its way: the program ends once the file is closed and in place, not
  // with its temporary left behind.
  sigset_t ending;
  sigemptyset(&ending);
  for (const int s : {SIGCHLD, SIGTERM, SIGHUP, SIGINT}) sigaddset(&ending, s);
  sigprocmask(SIG_BLOCK, &ending, &file->signals_before);
  file->fd = fd;
  file->writing = true;
  file->target = target;
  file->temporary = temporary;
  return file;
}

uint32_t dos_file_size(DosFile* file) {
  struct stat st {};
  if (file == nullptr || fstat(file->fd, &st) != 0) return 0;
  if (st.st_size > static_cast<off_t>(0xFFFFFFFFu)) return 0xFFFFFFFFu;
  return static_cast<uint32_t>(st.st_size);
}

bool dos_read_line(DosFile* file, char* buffer, int size) {
  if (buffer == nullptr || size < 1) return false;
  buffer[0] = '\0';
  if (file == nullptr) return false;
  int n = 0;
  while (n < size - 1) {
    char c = 0;
    const ssize_t got = read(file->fd, &c, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    buffer[n++] = c;
    if (c == '\n') break;
  }
  buffer[n] = '\0';
  return n > 0;
}

bool dos_write_string(DosFile* file, const char* text) {
  if (file == nullptr || !file->writing || text == nullptr) return false;
  if (!write_all(file->fd, text, std::strlen(text))) file->failed = true;
  return !file->failed;
}

bool dos_close(DosFile* file) {
  if (file == nullptr) return false;
  bool ok = true;
  if (file->writing) {
    ok = !file->failed && fsync(file->fd) == 0 && give_name(*file);
    ok = close(file->fd) == 0 && ok;
    ok = ok && rename(file->temporary.c_str(), file->target.c_str()) == 0;
    if (ok) sync_directory();
    if (!ok && !file->temporary.empty()) unlink(file->temporary.c_str());
    sigprocmask(SIG_SETMASK, &file->signals_before, nullptr);
  } else {
    ok = close(file->fd) == 0;
  }
  delete file;
  return ok;
}

bool dos_find_first(const char* pattern, DosFind& find) {
  find.matches.clear();
  find.next = 0;
  find.name[0] = '\0';
  DIR* dir = opendir(".");
  if (dir == nullptr) return false;
  // One pass over the directory, which also takes away what dead saves
  // left (hidden names, never found).
  while (const dirent* e = readdir(dir)) {
    struct stat st {};
    if (remove_if_dead_temporary(e->d_name)) continue;
    if (!is_dos_name(e->d_name) || !name_matches(pattern, e->d_name)) continue;
    if (!is_ordinary_file(e->d_name, st)) continue;
    find.matches.push_back({upper_case(e->d_name), e->d_name});
  }
  closedir(dir);
  // Names that differ only in letter case are one DOS name; its entry is the
  // first in name order, the one in capitals when there is one, as
  // dos_open_read takes it.
  std::sort(find.matches.begin(), find.matches.end(), [](const DosMatch& a, const DosMatch& b) {
    return a.name != b.name ? a.name < b.name : a.entry < b.entry;
  });
  find.matches.erase(std::unique(find.matches.begin(), find.matches.end(),
                                 [](const DosMatch& a, const DosMatch& b) { return a.name == b.name; }),
                     find.matches.end());
  return take_next(find);
}

bool dos_find_next(DosFind& find) { return take_next(find); }

}  // namespace pc
