// The learner's store against real files in temporary folders: attempts
// written and read back, two writers, the upgrade of an older store, every
// store that cannot be used left byte for byte as it was, and a writer
// killed mid-write.
#include "progress/store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/pc_run.h"

namespace {

namespace fs = std::filesystem;
using progress::Attempt;
using progress::KeyDone;
using progress::LessonKind;
using progress::Store;
using test_support::read_file;
using test_support::WorkDir;

// An attempt of n keys of the lesson "ASDF...", the key at miss pressed
// twice, each key 200 ms after the last.
Attempt make_attempt(LessonKind kind, const std::string& lesson, int n, int miss, int64_t when = 1700000000) {
  Attempt a;
  a.when_utc_s = when;
  a.kind = kind;
  a.lesson = lesson;
  a.keys_in_lesson = n;
  a.keys_done = n;
  a.right_first = miss >= 0 && miss < n ? n - 1 : n;
  a.wrong_presses = n - a.right_first;
  a.time_ms = int64_t{200} * (n - 1);
  a.finished = true;
  for (int i = 0; i < n; ++i) {
    a.keys.push_back({static_cast<uint8_t>("ASDFJKL;"[i % 8]), static_cast<uint16_t>(i == miss ? 2 : 1),
                      static_cast<uint32_t>(i == 0 ? 0 : 200)});
  }
  return a;
}

// Runs sql on a database of our own making at path.
void make_database(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// In a child process (which may drop root's rights or cap file sizes
// first): opens the store at path and adds one attempt; gives back "" or
// the reason.
std::string try_in_child(const std::string& path, const std::function<void()>& before) {
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    before();
    std::string why;
    std::unique_ptr<Store> store = Store::open(path, why);
    Attempt a = make_attempt(LessonKind::built_in, "1", 33, -1);
    if (store != nullptr) store->add(a, why);
    if (write(fds[1], why.data(), why.size()) < 0) _exit(2);
    _exit(0);
  }
  close(fds[1]);
  std::string why;
  char buffer[256];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) why.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  waitpid(pid, nullptr, 0);
  return why;
}

void drop_root() {
  if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
}

TEST(ProgressStore, AnAttemptIsWrittenAndReadBackWithItsKeysAndTheSettings) {
  WorkDir dir;
  const std::string path = dir.file("state/nimotak/progress.sqlite");
  std::string why;
  std::unique_ptr<Store> store = Store::open(path, why);
  ASSERT_NE(store, nullptr) << why;
  EXPECT_EQ(fs::status(dir.file("state/nimotak")).permissions() & fs::perms::all, fs::perms::owner_all);

  Attempt first = make_attempt(LessonKind::built_in, "2", 33, 4, 1700000000);
  Attempt own = make_attempt(LessonKind::own, progress::lesson_id(LessonKind::own, "AB \xC8"), 4, -1, 1700000100);
  // Stopped at its fourth key after 3 wrong presses there.
  own.finished = false;
  own.keys_done = 3;
  own.right_first = 3;
  own.wrong_presses = 3;
  own.keys.pop_back();
  Attempt second = make_attempt(LessonKind::built_in, "2", 33, -1, 1600000000);  // the clock went back
  for (Attempt* a : {&first, &own, &second}) ASSERT_TRUE(store->add(*a, why)) << why;
  EXPECT_LT(first.id, own.id);
  EXPECT_LT(own.id, second.id);
  EXPECT_EQ(own.lesson, "414220C8");
  EXPECT_EQ(progress::lesson_codes(LessonKind::own, own.lesson), "AB \xC8");

  store.reset();
  store = Store::open(path, why);
  ASSERT_NE(store, nullptr) << why;
  const std::vector<Attempt> lesson = store->lesson_attempts(LessonKind::built_in, "2", 20);
  ASSERT_EQ(lesson.size(), 2u);
  EXPECT_EQ(lesson[0].id, first.id);  // ordered by attempt, not by clock
  EXPECT_EQ(lesson[1].when_utc_s, 1600000000);
  EXPECT_EQ(lesson[0].right_first, 32);
  EXPECT_EQ(lesson[0].wrong_presses, 1);
  EXPECT_EQ(lesson[0].time_ms, 6400);
  EXPECT_TRUE(lesson[0].keys.empty());
  EXPECT_EQ(store->lesson_attempts(LessonKind::built_in, "2", 1).at(0).id, second.id);
  const std::vector<Attempt> all = store->attempts();
  ASSERT_EQ(all.size(), 3u);
  // The stopped attempt's wrong presses at the key it ended on.
  EXPECT_EQ(all[0].unfinished_wrong, 0);
  EXPECT_EQ(all[1].unfinished_wrong, 3);
  EXPECT_EQ(progress::attempt_accuracy_percent(all[1]), 75);

  // The last two finished attempts and the stopped one between them: a
  // stopped attempt adds its keys and pushes no finished one out.
  const std::vector<Attempt> recent = store->recent_attempts(2);
  ASSERT_EQ(recent.size(), 3u);
  EXPECT_EQ(recent[0].id, first.id);
  EXPECT_EQ(recent[1].kind, LessonKind::own);
  EXPECT_FALSE(recent[1].finished);
  ASSERT_EQ(recent[1].keys.size(), 3u);
  EXPECT_EQ(recent[1].keys[1].code, 'S');
  EXPECT_EQ(recent[2].keys.size(), 33u);
  ASSERT_EQ(store->recent_attempts(1).size(), 1u);
  EXPECT_EQ(store->recent_attempts(1)[0].id, second.id);

  // Over the last finished attempt: 'A' done 5 times, all right at once.
  const std::vector<progress::KeyRecord> keys = store->key_records(1);
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(keys.front().code, ';');
  const auto a = std::find_if(keys.begin(), keys.end(), [](const progress::KeyRecord& k) { return k.code == 'A'; });
  ASSERT_NE(a, keys.end());
  EXPECT_EQ(a->done, 5);
  EXPECT_EQ(a->right_first, 5);
  // Over the last two finished: the stopped one's 'A' too, and the miss of
  // the fifth key ('J') of the first attempt.
  const auto j = store->key_records(2);
  const auto ar = std::find_if(j.begin(), j.end(), [](const progress::KeyRecord& k) { return k.code == 'A'; });
  ASSERT_NE(ar, j.end());
  EXPECT_EQ(ar->done, 11);
  const auto jr = std::find_if(j.begin(), j.end(), [](const progress::KeyRecord& k) { return k.code == 'J'; });
  ASSERT_NE(jr, j.end());
  EXPECT_EQ(jr->done - jr->right_first, 1);

  // The attempts of a kind, whatever their lesson: a second own lesson
  // joins the first.
  Attempt other = make_attempt(LessonKind::own, progress::lesson_id(LessonKind::own, "JK"), 2, -1);
  ASSERT_TRUE(store->add(other, why)) << why;
  const std::vector<Attempt> owns = store->kind_attempts(LessonKind::own, 20);
  ASSERT_EQ(owns.size(), 2u);
  EXPECT_EQ(owns[0].id, own.id);
  EXPECT_EQ(owns[1].id, other.id);
  EXPECT_EQ(store->kind_attempts(LessonKind::own, 1).at(0).id, other.id);
  EXPECT_EQ(store->kind_attempts(LessonKind::built_in, 20).size(), 2u);
  EXPECT_TRUE(store->kind_attempts(LessonKind::drill, 20).empty());

  std::string value;
  EXPECT_FALSE(store->read_setting(progress::SETTING_SOUND, value));
  ASSERT_TRUE(store->write_setting(progress::SETTING_SOUND, "0", why)) << why;
  ASSERT_TRUE(store->write_setting(progress::SETTING_SOUND, "1", why)) << why;
  EXPECT_TRUE(store->read_setting(progress::SETTING_SOUND, value));
  EXPECT_EQ(value, "1");
}

TEST(ProgressStore, TwoWritersAtOnceBothKeepEveryAttempt) {
  WorkDir dir;
  const std::string path = dir.file("progress.sqlite");
  constexpr int EACH = 40;
  std::vector<pid_t> writers;
  for (int w = 0; w < 2; ++w) {
    const pid_t pid = fork();
    if (pid == 0) {
      std::string why;
      std::unique_ptr<Store> store = Store::open(path, why);
      for (int i = 0; store != nullptr && i < EACH; ++i) {
        Attempt a = make_attempt(LessonKind::built_in, std::to_string(w + 1), 33, i % 33);
        if (!store->add(a, why)) _exit(1);
      }
      _exit(store != nullptr ? 0 : 1);
    }
    writers.push_back(pid);
  }
  for (const pid_t pid : writers) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::string why;
  std::unique_ptr<Store> store = Store::open(path, why);
  ASSERT_NE(store, nullptr) << why;
  EXPECT_EQ(store->lesson_attempts(LessonKind::built_in, "1", 1000).size(), static_cast<size_t>(EACH));
  EXPECT_EQ(store->lesson_attempts(LessonKind::built_in, "2", 1000).size(), static_cast<size_t>(EACH));
  for (const Attempt& a : store->recent_attempts(2 * EACH)) EXPECT_EQ(a.keys.size(), 33u);
}

// A store of version 0 (marked as ours, no tables yet, as the first version
// of the trainer leaves one it was stopped in) is brought up to date in
// place, and one empty file is taken as a new store.
TEST(ProgressStore, AnOlderOrEmptyStoreIsUpgradedInPlace) {
  WorkDir dir;
  const std::string path = dir.file("old.sqlite");
  make_database(path, "PRAGMA application_id = 1314144587; PRAGMA user_version = 0;");
  std::string why;
  std::unique_ptr<Store> store = Store::open(path, why);
  ASSERT_NE(store, nullptr) << why;
  Attempt a = make_attempt(LessonKind::drill, "41", 1, -1);
  ASSERT_TRUE(store->add(a, why)) << why;
  store.reset();
  make_database(dir.file("check.sqlite"), "ATTACH '" + path + "' AS old; CREATE TABLE t AS SELECT * FROM old.attempt;");

  dir.write_file("empty.sqlite", "");
  store = Store::open(dir.file("empty.sqlite"), why);
  ASSERT_NE(store, nullptr) << why;
  ASSERT_TRUE(store->add(a, why)) << why;
}

TEST(ProgressStore, AStoreThatCannotBeUsedSaysWhyAndIsLeftAsItWas) {
  struct Case {
    const char* what;
    std::function<void(const WorkDir&, const std::string& path)> make;
    std::function<void()> in_child;  // before the child opens the store
    std::string reason;
  };
  const std::string random_bytes = std::string("\x7f\x45\x4c\x46 not a database ") + std::string(4000, '\xA5');
  const std::function<void()> nothing = [] {};
  const Case cases[] = {
      {"random bytes", [&](const WorkDir&, const std::string& p) { std::ofstream(p) << random_bytes; }, nothing,
       "the file is not a progress store"},
      {"another program's database",
       [](const WorkDir&, const std::string& p) { make_database(p, "CREATE TABLE songs (title TEXT)"); }, nothing,
       "the file is not a progress store"},
      {"a newer version",
       [](const WorkDir&, const std::string& p) {
         make_database(p, "PRAGMA application_id = 1314144587; PRAGMA user_version = 2; CREATE TABLE later (x)");
       },
       nothing, "the store is from a newer version"},
      {"a version below zero",
       [](const WorkDir&, const std::string& p) {
         make_database(p, "PRAGMA application_id = 1314144587; PRAGMA user_version = -40720");
       },
       nothing, "the store is damaged"},
      {"a folder at the path", [](const WorkDir&, const std::string& p) { fs::create_directory(p); }, nothing,
       "the store's path is not a file"},
      {"a file where the folder goes", [](const WorkDir& d, const std::string&) { d.write_file("blocked", "x"); },
       nothing, "a file stands where the store's folder goes"},
      {"a folder the learner may not write",
       [](const WorkDir& d, const std::string&) {
         fs::create_directory(d.file("locked"));
         chmod(d.file("locked").c_str(), 0555);
         chmod(d.path().c_str(), 0755);
       },
       drop_root, "the store cannot be written: Permission denied"},
      {"a full disk", [](const WorkDir&, const std::string&) {},
       [] {
         signal(SIGXFSZ, SIG_IGN);
         const rlimit limit = {0, RLIM_INFINITY};
         setrlimit(RLIMIT_FSIZE, &limit);
       },
       "the disk is full"},
  };
  for (const Case& c : cases) {
    WorkDir dir;
    const std::string what = c.what;
    const std::string path = what == "a file where the folder goes"         ? dir.file("blocked/progress.sqlite")
                             : what == "a folder the learner may not write" ? dir.file("locked/progress.sqlite")
                                                                            : dir.file("progress.sqlite");
    c.make(dir, path);
    const bool was_file = fs::is_regular_file(path);
    const std::string before = was_file ? read_file(path) : "";
    EXPECT_EQ(try_in_child(path, c.in_child), c.reason) << c.what;
    if (was_file) {
      EXPECT_EQ(read_file(path), before) << c.what;
      EXPECT_FALSE(fs::exists(path + "-wal")) << c.what;
    } else if (fs::is_regular_file(path)) {
      EXPECT_EQ(fs::file_size(path), 0u) << c.what << ": at most an empty file, a new store next time";
    }
  }
}

TEST(ProgressStore, ALockedStoreGivesUpAfterItsTimeAndADamagedOneIsNotTouched) {
  WorkDir dir;
  const std::string path = dir.file("progress.sqlite");
  std::string why;
  std::unique_ptr<Store> store = Store::open(path, why);
  ASSERT_NE(store, nullptr) << why;
  for (int i = 0; i < 200; ++i) {
    Attempt a = make_attempt(LessonKind::built_in, "1", 33, i % 33);
    ASSERT_TRUE(store->add(a, why)) << why;
  }
  store.reset();

  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::unique_ptr<Store> waiting = Store::open(path, why, 100);
  Attempt a = make_attempt(LessonKind::built_in, "1", 33, -1);
  EXPECT_TRUE(waiting == nullptr || !waiting->add(a, why));
  EXPECT_EQ(why, "the store is busy (another trainer is writing)");
  waiting.reset();
  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);

  // Garbage over the pages past the first: the tables' contents.
  std::string bytes = read_file(path);
  ASSERT_GT(bytes.size(), 16384u);
  for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  why.clear();
  std::unique_ptr<Store> damaged = Store::open(path, why);
  if (damaged != nullptr) {
    EXPECT_FALSE(damaged->add(a, why));
    damaged->recent_attempts(10);
    damaged->key_records(10);
  }
  EXPECT_EQ(why, "the store is damaged");
  damaged.reset();
  EXPECT_EQ(read_file(path), bytes);
}

// A writer killed at any moment: the store opens afterwards, and every
// attempt in it is whole (all its keys) or not there at all.
TEST(ProgressStore, AWriterKilledMidWriteLeavesWholeAttemptsOnly) {
  WorkDir dir;
  const std::string path = dir.file("progress.sqlite");
  for (int round = 0; round < 40; ++round) {
    const pid_t pid = fork();
    if (pid == 0) {
      std::string why;
      std::unique_ptr<Store> store = Store::open(path, why);
      for (int i = 0; store != nullptr; ++i) {
        Attempt a = make_attempt(LessonKind::built_in, "3", 33, i % 33);
        store->add(a, why);
      }
      _exit(1);
    }
    usleep(static_cast<useconds_t>(2000 + (round * 1237) % 20000));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  std::string why;
  std::unique_ptr<Store> store = Store::open(path, why);
  ASSERT_NE(store, nullptr) << why;
  const std::vector<Attempt> all = store->recent_attempts(1 << 20);
  EXPECT_GT(all.size(), 0u);
  for (const Attempt& a : all) EXPECT_EQ(a.keys.size(), 33u) << a.id;
  Attempt more = make_attempt(LessonKind::built_in, "3", 33, -1);
  EXPECT_TRUE(store->add(more, why)) << why;
}

TEST(ProgressStore, ThePathComesFromTheVariableTheStateFolderOrHome) {
  struct Case {
    const char* progress;
    const char* state;
    const char* home;
    std::string path;  // "" when there is none
    std::string why;
  };
  const Case cases[] = {
      {"/x/p.sqlite", "/s", "/h", "/x/p.sqlite", ""},
      {"p.sqlite", "/s", "/h", "", "NIMOTAK_PROGRESS is not an absolute path"},
      {nullptr, "/s", "/h", "/s/nimotak/progress.sqlite", ""},
      {nullptr, "s", "/h", "/h/.local/state/nimotak/progress.sqlite", ""},
      {"", nullptr, "/h", "/h/.local/state/nimotak/progress.sqlite", ""},
      {nullptr, nullptr, "h", "", "no home folder for the store"},
      {nullptr, nullptr, nullptr, "", "no home folder for the store"},
  };
  const auto set = [](const char* name, const char* value) {
    if (value == nullptr) {
      unsetenv(name);
    } else {
      setenv(name, value, 1);
    }
  };
  for (const Case& c : cases) {
    set("NIMOTAK_PROGRESS", c.progress);
    set("XDG_STATE_HOME", c.state);
    set("HOME", c.home);
    std::string why;
    EXPECT_EQ(progress::store_path(why), c.path);
    EXPECT_EQ(why, c.why);
  }
}

}  // namespace
