// The learner's record: one SQLite database per learner that keeps every
// practice and the settings a start remembers. A store that cannot be
// used says why in a few words and is never changed: a file that is not
// this trainer's store, or is from a newer version of it, stays as it is.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "progress/attempt.h"

struct sqlite3;

namespace progress {

// The schema version this trainer writes (the database's user_version).
// A trainer reads and writes stores of its own version and older ones
// (upgrading an older one when it writes), never a newer one.
constexpr int STORE_VERSION = 5;

// How many of the latest attempts (of every kind, stopped ones too) the
// confusions and the slow pairs of keys are taken from by default.
constexpr int PATTERN_ATTEMPTS = 500;
// A pair of keys counts once it was typed this often.
constexpr int PAIR_LEAST_TIMES = 3;

// The settings the store keeps.
constexpr const char* SETTING_SOUND = "sound";              // the sound text, "0" or "1"
constexpr const char* SETTING_INTRODUCTION = "introduced";  // "1" once the introduction was seen
constexpr const char* SETTING_LAYOUT = "layout";            // the keyboard the learner chose, by its name
constexpr const char* SETTING_COLOURS = "colours";          // the colours the learner chose, by their name
// The names of the two sets of colours that judge and rate keys: the
// trainer's own, and the one that learners with any colour vision
// deficiency can tell apart.
constexpr const char* COLOURS_STANDARD = "standard";
constexpr const char* COLOURS_SAFE = "safe";
// The store's own id, 32 lower-case hex digits, made with the store.
constexpr const char* SETTING_STORE_ID = "store_id";
// Why the last sending to the class store failed; empty once one went through.
constexpr const char* SETTING_CLASS_OUTCOME = "class_outcome";
// The keyboard of attempts that name none: the UK one.
constexpr const char* DEFAULT_KEYBOARD = "uk";
// The typing course's settings, one of each per keyboard: the name, then
// the keyboard ("course_target_uk").
constexpr const char* SETTING_COURSE_TARGET = "course_target_";  // keys a minute, a decimal number
constexpr const char* SETTING_COURSE_OPEN = "course_open_";      // letters open, a decimal number

class Store {
 public:
  // Opens the store at path (absolute), making its folder and the store
  // when they are missing, and upgrading an older store in place in one
  // transaction. A write waits up to busy_timeout_ms for another trainer
  // of the same learner. nullptr and a reason when it cannot be used.
  static std::unique_ptr<Store> open(const std::string& path, std::string& why, int busy_timeout_ms = 3000);
  // Opens the store at path to read it, writing nothing, not even in a
  // folder the learner may only read. nullptr and an empty reason when
  // there is no store there; nullptr and a reason when it cannot be read.
  static std::unique_ptr<Store> open_to_read(const std::string& path, std::string& why);
  // Waits for the log's fold that the last add() started, then closes.
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // Writes the attempt, its keys and its wrong keys in one transaction, made durable before
  // it returns; sets attempt.id. False and a reason when nothing was kept.
  // Then folds the write-ahead log into the store file in the background,
  // while the caller shows the results, so that the log stays small and a
  // copy of the store file alone holds every attempt.
  bool add(Attempt& attempt, std::string& why);

  // The keyboard of the last attempt written, by its name; empty for a
  // store without attempts or of a version that kept no keyboards.
  std::string latest_keyboard();
  // From now on, every read below (not the days of practice) reads the
  // attempts typed on this keyboard alone, by its name ("uk", "dvorak").
  void keep_to_keyboard(const std::string& keyboard);

  // The last count attempts of one lesson, oldest first, without keys.
  std::vector<Attempt> lesson_attempts(LessonKind kind, const std::string& lesson, int count);
  // The last count attempts of any lesson of one kind, oldest first,
  // without keys.
  std::vector<Attempt> kind_attempts(LessonKind kind, int count);
  // Every attempt, oldest first, without keys.
  std::vector<Attempt> attempts();
  // The attempts dated from_utc_s or later (found by their date's index),
  // in date order, with their date and time only (negative times as 0).
  std::vector<Attempt> attempt_times_since(int64_t from_utc_s);
  // The practice of each day before before_day (a local day), latest
  // first, handed to take as the day and its attempts' times added up
  // (negative times as none), until take returns false or none is left.
  // Days without an attempt are left out.
  void each_day_before(int64_t before_day, const std::function<bool(int64_t, int64_t)>& take);
  // The last count attempts of any kind, oldest first, without keys.
  std::vector<Attempt> latest_attempts(int count);
  // The last count finished attempts of all lessons and drills and the
  // stopped ones after the first of them, oldest first, with their keys.
  // Course lines are left out: the course keeps its own record of the keys
  // (course_attempts), and the drills and the lessons' pages stay with the
  // lessons'.
  std::vector<Attempt> recent_attempts(int count);
  // Per key code, over the same attempts as recent_attempts(count), in
  // code order.
  std::vector<KeyRecord> key_records(int count);
  // The first count attempts after the one of this id, oldest first, with
  // their keys and keyboards.
  std::vector<Attempt> attempts_after(int64_t id, int count);
  // The last count course lines of one keyboard (its lesson id), finished
  // or stopped, oldest first, with their keys.
  std::vector<Attempt> course_attempts(const std::string& keyboard, int count);

  // The count most frequent wrong presses over the latest attempts (all of
  // them for 0), most frequent first: which key was pressed for which.
  // None from a store older than the wrong presses' table.
  std::vector<Confusion> confusions(int count, int attempts = PATTERN_ATTEMPTS);
  // The count slowest pairs of keys typed one after the other over the
  // latest attempts (all of them for 0), by the mean time of the second key
  // (from the first key's right press to its own), slowest first; a pair
  // counts once typed PAIR_LEAST_TIMES times.
  std::vector<KeyPair> slowest_pairs(int count, int attempts = PATTERN_ATTEMPTS);

  // Why a read above came back short: the first reason since the store was
  // opened ("the store is damaged" also for values no trainer writes);
  // empty while every read went through.
  const std::string& read_failure() const { return read_failure_; }

  // A setting's value; false when it was never written or cannot be read.
  bool read_setting(const char* name, std::string& value);
  bool write_setting(const char* name, const std::string& value, std::string& why);

 private:
  Store(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
  // A connection to the store at path, opened as name says (the path or an
  // SQLite URI) with the open flags, its marks read: whose it is and its
  // version. nullptr and a reason when it cannot be used.
  static std::unique_ptr<Store> connect(const std::string& path, const std::string& name, int flags,
                                        int busy_timeout_ms, int64_t& version, std::string& why);
  // Attempts selected by the rest of a query on the attempt table, its
  // text parameters, then count as the last one unless it is negative.
  std::vector<Attempt> read_attempts(const std::string& rest, const std::vector<std::string>& texts, int count);
  // Reads the keys of the attempts out, which are in id order, from the key
  // rows that meet condition: its text parameters, then the first
  // attempt's id; rows of other attempts are passed by.
  void read_keys(std::vector<Attempt>& out, const char* condition, const std::vector<std::string>& texts);
  // Keeps the first reason a read failed.
  void note_failure(const std::string& why);
  sqlite3* db_;
  std::string path_;
  bool has_tables_ = true;  // false: a new store no trainer has written yet
  int64_t version_ = 0;     // the store's schema version
  std::string read_failure_;
  std::thread fold_;
};

// Where the learner's store is: NIMOTAK_PROGRESS when set, else
// $XDG_STATE_HOME/nimotak/progress.sqlite when XDG_STATE_HOME is an
// absolute path, else ~/.local/state/nimotak/progress.sqlite. Empty and a
// reason when none of them gives an absolute path: the store never lands
// in the current directory, which is the lessons folder.
std::string store_path(std::string& why);

// store_path(), then Store::open().
std::unique_ptr<Store> open_learner_store(std::string& why);
// store_path(), then Store::open_to_read().
std::unique_ptr<Store> open_learner_store_to_read(std::string& why);

}  // namespace progress
