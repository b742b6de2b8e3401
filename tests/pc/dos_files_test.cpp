// DOS files in the current directory: names, letter case, the search, the
// 32-bit size and the write that replaces a file in one step.
#include "pc/services/dos_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "pc/services/dos_temporaries.h"
#include "tests/support/pc_run.h"

namespace {

namespace fs = std::filesystem;
using test_support::read_file;
using test_support::WorkDir;

// Runs each test inside a fresh directory of its own.
class DosFiles : public testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    fs::current_path(dir_.path());
  }
  void TearDown() override { fs::current_path(previous_); }

  static std::vector<std::string> search(const char* pattern) {
    std::vector<std::string> found;
    pc::DosFind find;
    for (bool more = pc::dos_find_first(pattern, find); more; more = pc::dos_find_next(find))
      found.emplace_back(find.name);
    return found;
  }

  WorkDir dir_;
  fs::path previous_;
};

// Runs body in a child process of its own: success when it returned true
// within the time. A body that hangs (an open waiting for a FIFO's writer)
// is killed and fails the test instead of hanging it.
testing::AssertionResult finishes_within(int seconds, const std::function<bool()>& body) {
  const pid_t child = fork();
  if (child == 0) _exit(body() ? 0 : 1);
  for (int waited_ms = 0; waited_ms < seconds * 1000; waited_ms += 10) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) {
      if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return testing::AssertionSuccess();
      return testing::AssertionFailure() << "a check failed (see above)";
    }
    usleep(10000);
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return testing::AssertionFailure() << "still waiting after " << seconds << " s";
}

// In a child of finishes_within: says what failed.
bool check(bool ok, const std::string& what) {
  if (!ok) std::fprintf(stderr, "failed: %s\n", what.c_str());
  return ok;
}

// The size of the file dos_open_read gives for a name, -1 for none.
long size_opened(const char* name) {
  pc::DosFile* file = pc::dos_open_read(name);
  if (file == nullptr) return -1;
  const long size = pc::dos_file_size(file);
  pc::dos_close(file);
  return size;
}

// Every entry of the directory, hidden ones included.
std::vector<std::string> entries(const WorkDir& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(DosFiles, OpensOnlyPlainNamesOfThisDirectoryWhateverTheirCase) {
  dir_.write_file("HOME.LES", "home");
  fs::create_directory(dir_.file("SUB"));
  dir_.write_file("SUB/IN.LES", "in");
  const struct {
    const char* name;
    bool opens;
  } cases[] = {
      {"HOME.LES", true},     {"home.les", true},    {"Home.Les", true},     {"HOME.LE", false},
      {"../HOME.LES", false}, {"SUB/IN.LES", false}, {"/etc/passwd", false}, {".", false},
      {"..", false},          {"", false},           {"HOME.LES ", false},   {"TOOLONGNAME.LES", false},
      {"SUB", false},         {"HOME.LESS", false},  {"*.LES", false},       {"HOME..LES", false},
  };
  for (const auto& c : cases) {
    pc::DosFile* file = pc::dos_open_read(c.name);
    EXPECT_EQ(file != nullptr, c.opens) << c.name;
    if (file == nullptr) continue;
    char line[64] = {0};
    EXPECT_TRUE(pc::dos_read_line(file, line, sizeof line));
    EXPECT_STREQ(line, "home");
    EXPECT_TRUE(pc::dos_close(file));
  }
  for (const char* name : {"../OUT.LES", "SUB/IN.LES", "/tmp/X.LES", "SUB", "", ".."}) {
    EXPECT_EQ(pc::dos_open_write(name), nullptr) << name;
  }
  EXPECT_FALSE(fs::exists(dir_.path() + "/../OUT.LES"));
  EXPECT_EQ(read_file(dir_.file("SUB/IN.LES")), "in");
}

TEST_F(DosFiles, SearchFindsOrdinary83FilesInNameOrderInCapitals) {
  for (const char* name : {"b.les", "A.LES", "C.les", "ABCDEFGH.LES", "ABCDEFGHI.LES", ".H.LES", "X.LESS", "Y.TXT"}) {
    dir_.write_file(name, "x");
  }
  fs::create_directory(dir_.file("D.LES"));
  fs::create_symlink("A.LES", dir_.file("LINK.LES"));
  fs::create_symlink("MISSING", dir_.file("DANGLING.LES"));
  // DOS knows no links: a link is no file, wherever it points.
  EXPECT_EQ(search("*.LES"), (std::vector<std::string>{"A.LES", "ABCDEFGH.LES", "B.LES", "C.LES"}));
  EXPECT_EQ(search("?.L*"), (std::vector<std::string>{"A.LES", "B.LES", "C.LES"}));
  EXPECT_EQ(search("*.TXT"), std::vector<std::string>{"Y.TXT"});
  EXPECT_TRUE(search("*.DOC").empty());
}

TEST_F(DosFiles, SizeIsThe32BitSizeAndLinesEndAfterTheLineFeed) {
  dir_.write_file("S.LES", std::string(65569, 'A'));
  dir_.write_file("LINES.LES", "AB\x1A\r\nCD");
  // 2^32 + 33 bytes, sparse: its low 32 bits would read as a lesson's size.
  const int fd = open("HUGE.LES", O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ftruncate(fd, (off_t{1} << 32) + 33), 0);
  close(fd);
  const struct {
    const char* name;
    uint32_t size;
  } sizes[] = {{"S.LES", 65569}, {"LINES.LES", 7}, {"HUGE.LES", 0xFFFFFFFFu}};
  for (const auto& c : sizes) {
    pc::DosFile* file = pc::dos_open_read(c.name);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(pc::dos_file_size(file), c.size) << c.name;
    pc::dos_close(file);
  }
  pc::DosFile* file = pc::dos_open_read("LINES.LES");
  char line[64] = {0};
  ASSERT_TRUE(pc::dos_read_line(file, line, sizeof line));
  EXPECT_STREQ(line, "AB\x1A\r\n");  // no byte translated
  ASSERT_TRUE(pc::dos_read_line(file, line, 2));
  EXPECT_STREQ(line, "C");
  ASSERT_TRUE(pc::dos_read_line(file, line, sizeof line));
  EXPECT_STREQ(line, "D");
  EXPECT_FALSE(pc::dos_read_line(file, line, sizeof line));
  EXPECT_STREQ(line, "");
  pc::dos_close(file);
}

TEST_F(DosFiles, AWrittenFileAppearsWholeOnCloseUnderItsName) {
  dir_.write_file("old.les", "old lesson");
  pc::DosFile* file = pc::dos_open_write("OLD.LES");
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(pc::dos_write_string(file, "new"));
  ASSERT_TRUE(pc::dos_write_string(file, " lesson"));
  // Until the close, the name keeps the old lesson and nothing else is seen.
  EXPECT_EQ(entries(dir_), std::vector<std::string>{"old.les"});
  EXPECT_EQ(read_file(dir_.file("old.les")), "old lesson");
  EXPECT_TRUE(pc::dos_close(file));
  EXPECT_EQ(entries(dir_), std::vector<std::string>{"old.les"});
  EXPECT_EQ(read_file(dir_.file("old.les")), "new lesson");

  file = pc::dos_open_write("new.les");
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(pc::dos_write_string(file, "x"));
  EXPECT_TRUE(pc::dos_close(file));
  EXPECT_EQ(entries(dir_), (std::vector<std::string>{"NEW.LES", "old.les"}));

  fs::create_directory(dir_.file("DIR.LES"));
  EXPECT_EQ(pc::dos_open_write("DIR.LES"), nullptr);
}

// Names that differ only in letter case are one DOS name: the search finds
// it once, and the file it opens is the one dos_open_read opens for that
// name: the entry in capitals when there is one, else the first in name
// order that is an ordinary file.
TEST_F(DosFiles, MixedCaseNamesAreFoundOnceAndOpenedAsByName) {
  const struct {
    const char* entry;
    const char* content;
  } files[] = {
      {"a.les", "a lower"}, {"A.les", "a mixed"}, {"b.les", "b lower"}, {"B.LES", "b capitals"},
      {"c.LES", "c only"},  {"d.les", "d file"},  {"Zz9.les", "z"},     {"e.Les", "e"},
  };
  for (const auto& f : files) dir_.write_file(f.entry, f.content);
  fs::create_directory(dir_.file("D.LES"));  // first in name order, but no file
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"A.LES", "a mixed"}, {"B.LES", "b capitals"}, {"C.LES", "c only"},
      {"D.LES", "d file"},  {"E.LES", "e"},          {"ZZ9.LES", "z"},
  };
  std::vector<std::pair<std::string, std::string>> found;
  pc::DosFind find;
  for (bool more = pc::dos_find_first("*.LES", find); more; more = pc::dos_find_next(find)) {
    char line[64] = {0};
    pc::DosFile* file = pc::dos_open_found(find);
    if (file != nullptr) pc::dos_read_line(file, line, sizeof line);
    pc::dos_close(file);
    found.emplace_back(find.name, line);
  }
  EXPECT_EQ(found, expected);
  for (const auto& [name, content] : expected) {
    pc::DosFile* file = pc::dos_open_read(name.c_str());
    ASSERT_NE(file, nullptr) << name;
    char line[64] = {0};
    pc::dos_read_line(file, line, sizeof line);
    pc::dos_close(file);
    EXPECT_EQ(line, content) << name;
  }
  pc::DosFind none;
  EXPECT_EQ(pc::dos_open_found(none), nullptr) << "nothing found yet";
}

// A FIFO is no file, and nothing waits for its writer: not one named like
// a lesson, not one put in place of a file the search found, not one
// swapped with a file while the files are opened.
TEST_F(DosFiles, AFifoIsNoFileAndIsNeverWaitedFor) {
  ASSERT_EQ(mkfifo("PIPE.LES", 0644), 0);
  ASSERT_EQ(mkfifo("pipe2.les", 0644), 0);
  EXPECT_TRUE(finishes_within(10, [] {
    return check(size_opened("PIPE.LES") == -1, "PIPE.LES opened") &&
           check(size_opened("PIPE2.LES") == -1, "PIPE2.LES opened") && check(search("*.LES").empty(), "a FIFO found");
  }));

  dir_.write_file("FOUND.LES", std::string(33, 'F'));
  EXPECT_TRUE(finishes_within(10, [] {
    pc::DosFind find;
    if (!check(pc::dos_find_first("*.LES", find), "FOUND.LES not found")) return false;
    if (unlink("FOUND.LES") != 0 || mkfifo("FOUND.LES", 0644) != 0) return check(false, "no FIFO made");
    return check(pc::dos_open_found(find) == nullptr, "a FIFO opened as found");
  }));

  // X.LES turns from a lesson into a FIFO and back while it is opened by
  // its name and by another letter case.
  EXPECT_TRUE(finishes_within(10, [] {
    std::atomic<bool> done{false};
    std::thread swapper([&done] {
      while (!done) {
        mkfifo("swap.fifo", 0644);
        rename("swap.fifo", "X.LES");
        const int fd = open("swap.file", O_CREAT | O_WRONLY | O_TRUNC, 0644);
        if (fd >= 0 && write(fd, std::string(33, 'X').data(), 33) == 33) rename("swap.file", "X.LES");
        close(fd);
      }
    });
    // The moment between a look and an open is short: two seconds of
    // opens meet it in most runs of a look-then-open.
    const time_t end = time(nullptr) + 2;
    bool ok = true;
    for (int i = 0; ok && time(nullptr) < end; ++i) {
      const long size = size_opened(i % 2 == 0 ? "X.LES" : "x.les");
      ok = check(size == -1 || size == 33, "a size of " + std::to_string(size));
    }
    done = true;
    swapper.join();
    return ok;
  }));
}

// The names a save gives its temporaries are the ones the search takes away
// once their writer is gone, and a live save's stay.
TEST_F(DosFiles, TheSearchTakesAwayTheTemporariesOfDeadSavesOnly) {
  const pid_t dead = fork();
  if (dead == 0) _exit(0);
  waitpid(dead, nullptr, 0);
  const std::string named = pc::temporary_name("NEW.LES", dead, 3);
  std::string made = pc::temporary_pattern("OLD.LES", dead);
  const int fd = mkostemp(made.data(), O_CLOEXEC);
  ASSERT_GE(fd, 0);
  close(fd);
  const std::string live = pc::temporary_name("NEW.LES", getpid(), 0);
  for (const std::string& name : {named, live}) dir_.write_file(name, "x");
  dir_.write_file("KEEP.LES", "x");
  EXPECT_EQ(search("*.LES"), std::vector<std::string>{"KEEP.LES"});
  EXPECT_EQ(entries(dir_), (std::vector<std::string>{live, "KEEP.LES"}));
}

}  // namespace
