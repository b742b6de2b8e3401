// DOS files in the current directory: names, letter case, the search, the
// 32-bit size and the write that replaces a file in one step.
#include "pc/services/dos_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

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

}  // namespace
