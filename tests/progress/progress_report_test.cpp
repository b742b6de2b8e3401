// progress-report, the launcher's --progress, run as an ordinary user on
// real stores: reading writes nothing and makes nothing, a store in a
// folder the learner may only read is shown, and a damaged one is reported
// as damaged with a failing exit status.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "progress/store.h"
#include "tests/support/direct_run.h"
#include "tests/support/pc_run.h"

namespace {

namespace fs = std::filesystem;
using test_support::DirectRun;
using test_support::read_file;
using test_support::WorkDir;

const char* const TABLE_HEAD =
    "Keyboard: us\n\nDate (UTC)        Lesson                   Keys  Accuracy  Keys a minute\n";
const char* const CSV_HEAD =
    "learner,date_utc,lesson_kind,lesson,keys_in_lesson,keys_done,keys_right_first_try,wrong_presses,time_ms,"
    "accuracy_percent,keys_per_minute,finished_1_or_0,keyboard\n";

// progress-report with args as the user nobody (root may read and write
// anywhere), the store at store and HOME at home.
DirectRun report_as_learner(const std::vector<std::string>& args, const std::string& store, const std::string& home) {
  std::vector<std::string> argv = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                                   test_support::bin_dir() + "/progress-report"};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> env = {"HOME=" + home};
  if (!store.empty()) env.push_back("NIMOTAK_PROGRESS=" + store);
  return test_support::run_direct(argv, env);
}

// Every file and folder under folder, with a file's bytes.
std::map<std::string, std::string> snapshot(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    files[entry.path().string()] = entry.is_regular_file() ? read_file(entry.path().string()) : "/";
  }
  return files;
}

// A store at path with the settings of a learner who has seen the
// introduction, turned the sound off and chose the US keyboard, then count
// attempts of lesson 1, as the trainer writes them.
void make_store(const std::string& path, int count) {
  std::string why;
  std::unique_ptr<progress::Store> store = progress::Store::open(path, why);
  ASSERT_NE(store, nullptr) << why;
  ASSERT_TRUE(store->write_setting(progress::SETTING_INTRODUCTION, "1", why)) << why;
  ASSERT_TRUE(store->write_setting(progress::SETTING_SOUND, "0", why)) << why;
  ASSERT_TRUE(store->write_setting(progress::SETTING_LAYOUT, "us", why)) << why;
  for (int i = 0; i < count; ++i) {
    progress::Attempt a;
    a.when_utc_s = 1700000000 + int64_t{3600} * i;
    a.lesson = "1";
    a.keyboard = "us";
    a.keys_in_lesson = a.keys_done = a.right_first = 4;
    a.time_ms = 900;
    a.finished = true;
    a.keys = {{'A', 1, 0}, {'S', 1, 300}, {'D', 1, 300}, {'F', 1, 300}};
    ASSERT_TRUE(store->add(a, why)) << why;
  }
}

// A learner without a record: every reading mode says so or gives nothing,
// with success, and makes no folder.
TEST(ProgressReportRun, WithoutARecordNothingIsMade) {
  WorkDir home;
  chmod(home.path().c_str(), 0755);
  const std::map<std::string, std::string> before = snapshot(home.path());
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  const Case cases[] = {{{}, "No progress recorded yet\n"},
                        {{"--csv"}, CSV_HEAD},
                        {{"--start"}, ""},
                        {{"--layout"}, ""},
                        {{"--colours"}, ""}};
  for (const std::string& store : {std::string(), home.file("state/nimotak/progress.sqlite")}) {
    for (const Case& c : cases) {
      const DirectRun r = report_as_learner(c.args, store, home.path());
      EXPECT_EQ(r.exit_status, 0) << r.err;
      EXPECT_EQ(r.out, c.out) << store;
      EXPECT_EQ(r.err, "");
    }
  }
  EXPECT_EQ(snapshot(home.path()), before);
}

// --colours NAME remembers a set by its name and --colours reads it back;
// a name this version does not know reads as none (the standard set), and
// is never written.
TEST(ProgressReportRun, TheColoursChosenAreRememberedByName) {
  WorkDir home;
  const std::string path = home.file("progress.sqlite");
  const auto report = [&](const std::vector<std::string>& args) {
    std::vector<std::string> argv = {test_support::bin_dir() + "/progress-report"};
    argv.insert(argv.end(), args.begin(), args.end());
    return test_support::run_direct(argv, {"HOME=" + home.path(), "NIMOTAK_PROGRESS=" + path});
  };
  for (const auto& [write, read_back] :
       std::vector<std::pair<std::string, std::string>>{{"safe", "safe\n"}, {"standard", "standard\n"}}) {
    const DirectRun w = report({"--colours", write});
    EXPECT_EQ(w.exit_status, 0) << w.err;
    EXPECT_EQ(report({"--colours"}).out, read_back);
  }
  EXPECT_EQ(report({"--colours", "pastel"}).exit_status, 2);
  EXPECT_EQ(report({"--colours"}).out, "standard\n") << "nothing written";
  std::string why;
  {
    std::unique_ptr<progress::Store> store = progress::Store::open(path, why);
    ASSERT_NE(store, nullptr) << why;
    ASSERT_TRUE(store->write_setting(progress::SETTING_COLOURS, "pastel", why)) << why;
  }
  const DirectRun newer = report({"--colours"});
  EXPECT_EQ(newer.exit_status, 0);
  EXPECT_EQ(newer.out, "");
}

// The course's lines are listed with the lessons (--progress and --csv);
// their keys are not among the lessons' weakest keys.
TEST(ProgressReportRun, CourseLinesAreListedToo) {
  WorkDir home;
  chmod(home.path().c_str(), 0755);
  const std::string path = home.file("progress.sqlite");
  make_store(path, 1);
  std::string why;
  std::unique_ptr<progress::Store> store = progress::Store::open(path, why);
  ASSERT_NE(store, nullptr) << why;
  progress::Attempt line;
  line.when_utc_s = 1700007200;
  line.kind = progress::LessonKind::course;
  line.lesson = "us";
  line.keyboard = "us";
  line.keys_in_lesson = line.keys_done = 3;
  line.right_first = 2;
  line.wrong_presses = 1;
  line.time_ms = 600;
  line.finished = true;
  line.keys = {{'Q', 2, 0}, {' ', 1, 300}, {'Q', 1, 300}};
  ASSERT_TRUE(store->add(line, why)) << why;
  store.reset();
  const DirectRun table = report_as_learner({}, path, home.path());
  EXPECT_EQ(table.exit_status, 0) << table.err;
  EXPECT_NE(table.out.find("2023-11-15 00:13  Course us                 3/3       67%            200\n"),
            std::string::npos)
      << table.out;
  EXPECT_EQ(table.out.find("  Q "), std::string::npos) << table.out;
  const DirectRun csv = report_as_learner({"--csv"}, path, home.path());
  EXPECT_NE(csv.out.find("Z,course,Course us,3,3,2,1,600,67,200,1,us\n"), std::string::npos) << csv.out;
  // Each row names the learner: the account the report ran as.
  EXPECT_EQ(csv.out.substr(0, csv.out.find('\n') + 1), CSV_HEAD);
  EXPECT_EQ(csv.out.substr(csv.out.find('\n') + 1, 7), "nobody,") << csv.out;
}

// The record of one keyboard: the one named, else the one the learner
// chose, else the one of the last attempt. A chosen keyboard this version
// does not know is the UK one, said in one line.
TEST(ProgressReportRun, TheRecordOfOneKeyboard) {
  WorkDir home;
  chmod(home.path().c_str(), 0755);
  const std::string path = home.file("progress.sqlite");
  make_store(path, 2);  // on the US keyboard, which the learner chose
  {
    std::string why;
    std::unique_ptr<progress::Store> store = progress::Store::open(path, why);
    ASSERT_NE(store, nullptr) << why;
    progress::Attempt a;
    a.when_utc_s = 1700090000;
    a.lesson = "2";
    a.keyboard = "uk";
    a.keys_in_lesson = a.keys_done = a.right_first = 1;
    a.finished = true;
    ASSERT_TRUE(store->add(a, why)) << why;
  }
  const auto set_layout = [&](const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  };
  struct Case {
    const char* layout_sql;  // the chosen keyboard changed first, or nullptr
    std::vector<std::string> args;
    int exit_status;
    std::string keyboard;  // the first line's, or the CSV rows'
    size_t rows;
    std::string err;
  };
  const std::string unknown =
      "nimotak-trainer: the keyboard remembered, x?y, is not one this version knows: uk is used\n";
  const Case cases[] = {
      {nullptr, {}, 0, "us", 2, ""},
      {nullptr, {"--keyboard", "uk"}, 0, "uk", 1, ""},
      {nullptr, {"--csv", "--keyboard", "uk"}, 0, "uk", 1, ""},
      {nullptr, {"--csv"}, 0, "us", 2, ""},
      {nullptr, {"--keyboard", "qwertz"}, 2, "", 0, "usage"},
      {nullptr, {"--keyboard"}, 2, "", 0, "usage"},
      {"DELETE FROM setting WHERE name = 'layout'", {}, 0, "uk", 1, ""},
      {"INSERT INTO setting VALUES ('layout', 'x' || char(27) || 'y')", {}, 0, "uk", 1, ""},
  };
  for (const Case& c : cases) {
    if (c.layout_sql != nullptr) set_layout(c.layout_sql);
    const DirectRun r = report_as_learner(c.args, path, home.path());
    const std::string what = c.args.empty() ? "(none)" : c.args[0] + " " + c.args.back();
    EXPECT_EQ(r.exit_status, c.exit_status) << what << r.err;
    EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << what;
    if (c.exit_status != 0) continue;
    const bool csv = !c.args.empty() && c.args[0] == "--csv";
    size_t rows = 0;
    for (size_t at = r.out.find("\n2023-"); !csv && at != std::string::npos; at = r.out.find("\n2023-", at + 1)) {
      ++rows;
    }
    for (size_t at = r.out.find("," + c.keyboard + "\n"); csv && at != std::string::npos;
         at = r.out.find("," + c.keyboard + "\n", at + 1)) {
      ++rows;
    }
    EXPECT_EQ(rows, c.rows) << what << "\n" << r.out;
    if (!csv) EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "Keyboard: " + c.keyboard) << what;
  }
  const DirectRun layout = report_as_learner({"--layout"}, path, home.path());
  EXPECT_EQ(layout.out, "uk\n");
  EXPECT_EQ(layout.err, unknown);
}

// A store in a folder the learner may only read, with the files beside it
// as the trainer left them and without its -shm (a copy of the store file
// and its log): shown, nothing written. Without the -shm and with a log to
// read, it cannot be read, and the reason says why.
TEST(ProgressReportRun, AStoreInAReadOnlyFolderIsShownAndLeftAsItWas) {
  struct Case {
    const char* what;
    bool shm;     // the -shm file kept
    bool in_log;  // a setting written to the log and left there
    bool readable;
  };
  const Case cases[] = {
      {"as the trainer left it", true, false, true},
      {"without its -shm", false, false, true},
      {"with its log but without its -shm", false, true, false},
  };
  for (const Case& c : cases) {
    WorkDir home;
    const std::string folder = home.file("state");
    const std::string path = folder + "/progress.sqlite";
    fs::create_directory(folder);
    make_store(path, 2);
    if (c.in_log) {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
      sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      ASSERT_EQ(sqlite3_exec(db, "UPDATE setting SET value = 'uk' WHERE name = 'layout'", nullptr, nullptr, nullptr),
                SQLITE_OK);
      sqlite3_close(db);
      ASSERT_GT(fs::file_size(path + "-wal"), 0u);
    }
    if (!c.shm) fs::remove(path + "-shm");
    chmod(home.path().c_str(), 0755);
    chmod(folder.c_str(), 0555);
    const std::map<std::string, std::string> before = snapshot(home.path());

    const DirectRun table = report_as_learner({}, path, home.path());
    const DirectRun start = report_as_learner({"--start"}, path, home.path());
    const DirectRun layout = report_as_learner({"--layout"}, path, home.path());
    if (c.readable) {
      EXPECT_EQ(table.exit_status, 0) << c.what << ": " << table.err;
      EXPECT_EQ(table.out.substr(0, std::string(TABLE_HEAD).size()), TABLE_HEAD) << c.what;
      EXPECT_NE(table.out.find("Lesson 1                  4/4      100%            200\n"), std::string::npos)
          << c.what;
      EXPECT_EQ(start.out, "skip_start 0\n") << c.what;
      EXPECT_EQ(layout.out, "us\n") << c.what;
    } else {
      EXPECT_EQ(table.exit_status, 1) << c.what;
      EXPECT_EQ(table.out, "") << c.what;
      EXPECT_EQ(table.err, "progress cannot be read: the store's -shm file is missing and its folder is read-only\n")
          << c.what;
      // The start goes on as a fresh one.
      EXPECT_EQ(start.out, "") << c.what;
      EXPECT_EQ(layout.out, "") << c.what;
    }
    EXPECT_EQ(snapshot(home.path()), before) << c.what;
    chmod(folder.c_str(), 0755);
  }
}

// Zeroes the first page of the table of that name in the database at path.
void zero_first_page(const std::string& path, const std::string& table) {
  int64_t page = 0;
  int64_t page_bytes = 0;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  const std::string sql =
      "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_master WHERE name = '" + table + "'";
  ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  page = sqlite3_column_int64(s, 0);
  page_bytes = sqlite3_column_int64(s, 1);
  sqlite3_finalize(s);
  sqlite3_close(db);
  ASSERT_GT(page, 1);
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  file.seekp((page - 1) * page_bytes);
  file << std::string(static_cast<size_t>(page_bytes), '\0');
}

// A store with a page of zeros where a table's first page was, or with
// values edited by hand that no trainer writes (and that would overflow
// the figures): damage, said as such, with a failing exit status, whatever
// the reading.
TEST(ProgressReportRun, ADamagedStoreIsReportedAsDamaged) {
  struct Case {
    const char* zeroed;  // the table whose first page is zeroed, or
    const char* edit;    // the SQL that edits the store
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"attempt", "", {}},
      {"attempt", "", {"--csv"}},
      {"key_done", "", {}},
      {"", "UPDATE attempt SET right_first = 2147483647, keys_done = 2147483647 WHERE id = 2", {}},
      {"", "UPDATE attempt SET right_first = 2147483647, keys_done = 2147483647 WHERE id = 2", {"--csv"}},
      {"", "UPDATE key_done SET time_ms = 1152921504606846976 WHERE position = 1", {}},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.zeroed) + c.edit;
    WorkDir home;
    chmod(home.path().c_str(), 0755);
    const std::string path = home.file("progress.sqlite");
    make_store(path, 3);
    if (c.zeroed[0] != '\0') {
      zero_first_page(path, c.zeroed);
    } else {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
      ASSERT_EQ(sqlite3_exec(db, c.edit, nullptr, nullptr, nullptr), SQLITE_OK) << c.edit;
      sqlite3_close(db);
    }
    // The learner's own store, which the learner could write.
    for (const auto& [name, bytes] : snapshot(home.path())) ASSERT_EQ(lchown(name.c_str(), 65534, 65534), 0) << name;
    ASSERT_EQ(lchown(home.path().c_str(), 65534, 65534), 0);
    const DirectRun r = report_as_learner(c.args, path, home.path());
    EXPECT_EQ(r.exit_status, 1) << what;
    EXPECT_EQ(r.out, "") << what;
    EXPECT_EQ(r.err, "progress cannot be read: the store is damaged\n") << what;
  }
}

}  // namespace
