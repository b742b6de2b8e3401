// The DOS file services on odd directories: the input makes a few entries
// in a scratch directory (files with any bytes, empty ones, folders, links
// to entries and to nothing, FIFOs, files no one may write) under names of
// any bytes; then a search with a pattern from the input, every file found
// opened, sized and read line by line, every entry opened by its name, and
// a file written and read back.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "pc/services/dos_files.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

enum class EntryKind { file, empty_file, folder, link_to_last, dangling_link, fifo, read_only_file, count };

constexpr int MAX_ENTRIES = 8;
constexpr size_t MAX_NAME = 14;
constexpr size_t MAX_PATTERN = 14;
constexpr int MAX_LINE_BUFFER = 80;

// A name the file system takes: no slash, no zero byte, not . or ..
std::string entry_name(std::string name) {
  for (char& c : name) {
    if (c == '/' || c == '\0') c = '_';
  }
  if (name.empty() || name == "." || name == "..") name += 'x';
  return name;
}

void write_file(const std::string& name, const std::string& content, mode_t mode) {
  const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, mode);
  if (fd < 0) return;
  fuzz::require(write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size()),
                "the scratch file can be written");
  close(fd);
}

void make_entries(fuzz::Input& input, std::vector<std::string>& names) {
  const int count = input.byte() % MAX_ENTRIES + 1;
  std::string last = "nothing";
  for (int i = 0; i < count && !input.empty(); ++i) {
    const auto kind = static_cast<EntryKind>(input.byte() % static_cast<int>(EntryKind::count));
    const std::string name = entry_name(input.bytes(input.byte() % MAX_NAME));
    switch (kind) {
      case EntryKind::file: write_file(name, input.bytes(input.word() % 512), 0644); break;
      case EntryKind::empty_file: write_file(name, "", 0644); break;
      case EntryKind::folder: mkdir(name.c_str(), 0755); break;
      case EntryKind::link_to_last: symlink(last.c_str(), name.c_str()); break;
      case EntryKind::dangling_link: symlink("nowhere/at/all", name.c_str()); break;
      case EntryKind::fifo: mkfifo(name.c_str(), 0644); break;
      case EntryKind::read_only_file: write_file(name, input.bytes(input.byte()), 0444); break;
      case EntryKind::count: break;
    }
    names.push_back(name);
    last = name;
  }
}

// Reads the open file to its end in lines of at most size - 1 bytes.
void read_lines(pc::DosFile* file, int size) {
  std::vector<char> buffer(size);
  uint32_t total = 0;
  for (int lines = 0; pc::dos_read_line(file, buffer.data(), size); ++lines) {
    const size_t length = strnlen(buffer.data(), buffer.size());
    fuzz::require(length < static_cast<size_t>(size), "a line ends within its buffer");
    total += static_cast<uint32_t>(length);
    fuzz::require(lines < 100000, "reading lines comes to an end");
  }
  fuzz::require(buffer[0] == '\0', "the buffer is empty after the last line");
  fuzz::require(total <= pc::dos_file_size(file), "no more bytes read than the file holds");
}

void search(const std::string& pattern, int line_buffer) {
  pc::DosFind find;
  std::string previous;
  for (bool found = pc::dos_find_first(pattern.c_str(), find); found; found = pc::dos_find_next(find)) {
    const std::string name = find.name;
    fuzz::require(!name.empty() && name[0] != '.', "a found name is no hidden one");
    fuzz::require(name > previous, "names are found once each, in order");
    for (const char c : name) fuzz::require(c < 'a' || c > 'z', "a found name is in upper case");
    previous = name;
    pc::DosFile* file = pc::dos_open_read(name.c_str());
    fuzz::require(file != nullptr, "a found file opens");
    read_lines(file, line_buffer);
    fuzz::require(pc::dos_close(file), "a file read closes");
  }
}

// Writes text to name; once it is closed, the name holds the text.
void write_and_read_back(const std::string& name, const std::string& text) {
  pc::DosFile* file = pc::dos_open_write(name.c_str());
  if (file == nullptr) return;
  const bool written = pc::dos_write_string(file, text.c_str());
  if (!pc::dos_close(file) || !written) return;
  pc::DosFile* back = pc::dos_open_read(name.c_str());
  fuzz::require(back != nullptr, "a file written opens");
  fuzz::require(pc::dos_file_size(back) == std::strlen(text.c_str()), "a file written has the size of its text");
  pc::dos_close(back);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {  // NOLINT(readability-identifier-naming)
  fuzz::enter_scratch_directory();
  fuzz::Input input(data, size);
  std::vector<std::string> names;
  make_entries(input, names);
  const std::string pattern = input.bytes(input.byte() % MAX_PATTERN);
  const int line_buffer = input.byte() % MAX_LINE_BUFFER + 1;
  search(pattern, line_buffer);
  for (const std::string& name : names) {
    pc::DosFile* file = pc::dos_open_read(name.c_str());
    if (file == nullptr) continue;
    read_lines(file, line_buffer);
    pc::dos_close(file);
  }
  const std::string write_name = input.bytes(input.byte() % MAX_NAME);
  write_and_read_back(write_name, input.rest());
  return 0;
}
