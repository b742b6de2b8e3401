#include "progress/store.h"

#include <fcntl.h>
#include <pthread.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "progress/calendar.h"
#include "progress/sqlite_library.h"

namespace progress {
namespace {

// "NTAK": marks a database as this trainer's store.
constexpr int APPLICATION_ID = 0x4e54414b;
constexpr int WAL_RETRY_MS = 10;
// The log is cut back to this size whenever it starts over; the fold after
// each attempt empties it.
constexpr int64_t LOG_SIZE_LIMIT_BYTES = 4 << 20;
// How long the fold after an attempt waits for readers and writers.
constexpr int FOLD_WAIT_MS = 3000;

// The largest values the trainer writes: anything above them was not
// written by it and would overflow the figures made from it. (Wrong
// presses have no bound of their own: a stopped attempt keeps every one
// at the key it ended on.)
constexpr int64_t MOST_KEYS_IN_LESSON = 65535;
constexpr int64_t MOST_PRESSES_A_KEY = 65535;
constexpr int64_t MOST_MS_A_KEY = int64_t{24} * 60 * 60 * 1000;
constexpr const char* DAMAGED = "the store is damaged";
constexpr const char* NOT_OURS = "the file is not a progress store";

// The steps from each version to the next: MIGRATIONS[v] turns a store of
// version v into one of version v + 1. Version 0 is a store with no tables.
const char* const MIGRATIONS[STORE_VERSION] = {
    R"sql(
CREATE TABLE attempt (
  id INTEGER PRIMARY KEY,
  when_utc INTEGER NOT NULL,
  kind TEXT NOT NULL CHECK (kind IN ('built_in', 'own', 'drill')),
  lesson TEXT NOT NULL,
  keys_in_lesson INTEGER NOT NULL,
  keys_done INTEGER NOT NULL,
  right_first INTEGER NOT NULL,
  wrong_presses INTEGER NOT NULL,
  time_ms INTEGER NOT NULL,
  finished INTEGER NOT NULL
);
CREATE INDEX attempt_by_lesson ON attempt (kind, lesson, id);
CREATE TABLE key_done (
  attempt INTEGER NOT NULL REFERENCES attempt (id),
  position INTEGER NOT NULL,
  code INTEGER NOT NULL,
  presses INTEGER NOT NULL,
  time_ms INTEGER NOT NULL,
  PRIMARY KEY (attempt, position)
) WITHOUT ROWID;
CREATE TABLE setting (
  name TEXT PRIMARY KEY,
  value TEXT NOT NULL
) WITHOUT ROWID;
)sql",
    // The last attempts of a kind (the drills) without reading them all.
    "CREATE INDEX attempt_by_kind ON attempt (kind, id);",
    // The kind of the course's lines: a table's check cannot be changed in
    // place, so the attempts move to a table with the new check.
    R"sql(
CREATE TABLE attempt_next (
  id INTEGER PRIMARY KEY,
  when_utc INTEGER NOT NULL,
  kind TEXT NOT NULL CHECK (kind IN ('built_in', 'own', 'drill', 'course')),
  lesson TEXT NOT NULL,
  keys_in_lesson INTEGER NOT NULL,
  keys_done INTEGER NOT NULL,
  right_first INTEGER NOT NULL,
  wrong_presses INTEGER NOT NULL,
  time_ms INTEGER NOT NULL,
  finished INTEGER NOT NULL
);
INSERT INTO attempt_next SELECT id, when_utc, kind, lesson, keys_in_lesson, keys_done, right_first, wrong_presses,
  time_ms, finished FROM attempt;
DROP TABLE attempt;
ALTER TABLE attempt_next RENAME TO attempt;
CREATE INDEX attempt_by_lesson ON attempt (kind, lesson, id);
CREATE INDEX attempt_by_kind ON attempt (kind, id);
)sql",
    // Which key was pressed instead of the lesson key at a position, and
    // how often in that attempt.
    R"sql(
CREATE TABLE wrong_press (
  attempt INTEGER NOT NULL REFERENCES attempt (id),
  position INTEGER NOT NULL,
  expected INTEGER NOT NULL,
  pressed INTEGER NOT NULL,
  times INTEGER NOT NULL,
  PRIMARY KEY (attempt, position, pressed)
) WITHOUT ROWID;
-- The attempts by date, for the welcome page's weeks.
CREATE INDEX attempt_by_when ON attempt (when_utc, time_ms);
)sql",
    // The practice of each day, kept as attempts are written, so that the
    // days in a row are read a day a row however far back they reach (a day
    // is the local day of the trainer that wrote it, local_day()); and own
    // lessons' file names, and the keyboard of each attempt.
    R"sql(
CREATE TABLE practice_day (
  day INTEGER PRIMARY KEY,
  time_ms INTEGER NOT NULL
);
INSERT INTO practice_day SELECT local_day(when_utc), sum(max(time_ms, 0)) FROM attempt GROUP BY 1;
-- The file name each own lesson was last chosen by, for the reports.
CREATE TABLE own_lesson_file (
  lesson TEXT PRIMARY KEY,
  file_name TEXT NOT NULL
) WITHOUT ROWID;
-- The keyboard each attempt was typed on: a course line's is its lesson,
-- any other's the keyboard the learner had chosen, else the UK one.
ALTER TABLE attempt ADD COLUMN keyboard TEXT NOT NULL DEFAULT 'uk';
UPDATE attempt SET keyboard = CASE WHEN kind = 'course' THEN lesson
  ELSE coalesce((SELECT value FROM setting WHERE name = 'layout' AND value IN ('uk', 'us')), 'uk') END
  WHERE keyboard <> CASE WHEN kind = 'course' THEN lesson
  ELSE coalesce((SELECT value FROM setting WHERE name = 'layout' AND value IN ('uk', 'us')), 'uk') END;
-- The store's own id, 32 random hex digits: with an attempt's id it names
-- the attempt in the class store on a server.
INSERT INTO setting (name, value) VALUES ('store_id', lower(hex(randomblob(16))))
  ON CONFLICT (name) DO NOTHING;
)sql",
};

// The last column: a stopped attempt's wrong presses at the key it ended
// on, those not at a key done.
constexpr const char* ATTEMPT_COLUMNS =
    "id, when_utc, kind, lesson, keys_in_lesson, keys_done, right_first, wrong_presses, time_ms, finished, "
    "CASE WHEN finished THEN 0 ELSE wrong_presses - (SELECT coalesce(sum(presses - 1), 0) FROM key_done "
    "WHERE key_done.attempt = attempt.id) END";

// The column after those: an own lesson's file name, when known.
constexpr const char* OWN_FILE_NAME =
    ", (SELECT file_name FROM own_lesson_file WHERE own_lesson_file.lesson = attempt.lesson AND attempt.kind = 'own')";

// Where the last count finished attempts of the lessons and drills begin
// (count the query's last parameter): attempts are numbered in the order
// written, so the window holds those attempts and every stopped one between
// them; a stopped attempt adds its keys to the window and pushes none out.
// All of them while fewer than count were finished. Course lines are no
// part of it (NOT_COURSE).
constexpr const char* FINISHED_WINDOW =
    "coalesce((SELECT id FROM attempt WHERE finished AND kind <> 'course' ORDER BY id DESC LIMIT 1 OFFSET ? - 1), "
    "0)";
constexpr const char* NOT_COURSE = " AND kind <> 'course'";

// Where the latest attempts of any kind begin, finished or stopped (their
// count the query's first parameter); all of them for a count of 0 or less.
constexpr const char* LATEST_WINDOW =
    "coalesce((SELECT id FROM attempt ORDER BY id DESC LIMIT 1 OFFSET max(?1, 1) - 1), 0) * (?1 > 0)";

// The rows of a key table (its attempt column named) whose attempt is one
// the attempt table shows: a keyboard's alone once the store is kept to one.
std::string of_attempts_shown(const char* attempt_column) {
  return std::string(" AND EXISTS (SELECT 1 FROM attempt WHERE attempt.id = ") + attempt_column + ")";
}

// The version that keeps the wrong presses, and the one that keeps each
// day's practice and own lessons' file names.
constexpr int64_t WRONG_PRESS_VERSION = 4;
constexpr int64_t PRACTICE_DAY_VERSION = 5;

// local_day(when_utc) in SQL, for the days kept as attempts are written.
void sql_local_day(sqlite3_context* context, int /*count*/, sqlite3_value** values) {
  sqlite().result_int64(context, local_day(sqlite().value_int64(values[0])));
}

// What went wrong, in a few words for the learner, for a store being
// written or only read.
std::string reason(sqlite3* db, int rc, bool reading = false) {
  const int system_errno = db != nullptr ? sqlite().system_errno(db) : 0;
  switch (rc & 0xff) {
    case SQLITE_NOTADB: return NOT_OURS;
    case SQLITE_CORRUPT: return DAMAGED;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "the store is busy (another trainer is writing)";
    case SQLITE_FULL: return "the disk is full";
    case SQLITE_READONLY: return "the store is read-only";
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_PERM:
      if (system_errno == ENOSPC || system_errno == EFBIG || system_errno == EDQUOT) return "the disk is full";
      if (system_errno != 0) {
        return std::string(reading ? "the store cannot be read: " : "the store cannot be written: ") +
               std::strerror(system_errno);
      }
      break;
    default: break;
  }
  return std::string("the store failed: ") + sqlite().errstr(rc);
}

// One prepared statement, finalized when it goes.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) { rc_ = sqlite().prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite().finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return rc_ == SQLITE_OK || rc_ == SQLITE_ROW || rc_ == SQLITE_DONE; }
  int rc() const { return rc_; }
  Statement& bind(int index, int64_t value) {
    if (ok()) rc_ = sqlite().bind_int64(stmt_, index, value);
    return *this;
  }
  Statement& bind(int index, const std::string& text) {
    if (ok()) rc_ = sqlite().bind_text(stmt_, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
  }
  // True while a row is there to read.
  bool step() {
    if (!ok()) return false;
    rc_ = sqlite().step(stmt_);
    return rc_ == SQLITE_ROW;
  }
  // Runs it to the end; false when it failed.
  bool run() {
    while (step()) {
    }
    return rc_ == SQLITE_DONE;
  }
  int64_t integer(int column) const { return sqlite().column_int64(stmt_, column); }
  std::string text(int column) const {
    const unsigned char* t = sqlite().column_text(stmt_, column);
    return t == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(t));
  }
  void reset() {
    sqlite().reset(stmt_);
    sqlite().clear_bindings(stmt_);
    rc_ = SQLITE_OK;
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_OK;
};

int64_t single_integer(sqlite3* db, const char* sql, int& rc) {
  Statement s(db, sql);
  const bool row = s.step();
  rc = row ? SQLITE_OK : s.rc();
  return row ? s.integer(0) : 0;
}

int execute(sqlite3* db, const char* sql) { return sqlite().exec(db, sql, nullptr, nullptr, nullptr); }

// Makes folder and the folders above it, for the learner alone.
bool make_folders(const std::string& folder, std::string& why) {
  for (size_t slash = 1; slash != std::string::npos;) {
    slash = folder.find('/', slash + 1);
    const std::string part = folder.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      why = std::string("the store's folder cannot be made: ") + std::strerror(errno);
      return false;
    }
  }
  struct stat st {};
  if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    why = "a file stands where the store's folder goes";
    return false;
  }
  return true;
}

// Brings a store of an older version (or a new, empty one) up to this one,
// all in one transaction; another trainer may be doing the same.
bool upgrade(sqlite3* db, std::string& why) {
  int rc = execute(db, "BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) {
    why = reason(db, rc);
    return false;
  }
  // Read again inside the transaction: another trainer may have upgraded
  // the store since.
  int version = static_cast<int>(single_integer(db, "PRAGMA user_version", rc));
  if (rc == SQLITE_OK && version < 0) rc = SQLITE_CORRUPT;
  for (; rc == SQLITE_OK && version < STORE_VERSION; ++version) rc = execute(db, MIGRATIONS[version]);
  if (rc == SQLITE_OK) {
    const std::string marks = "PRAGMA application_id = " + std::to_string(APPLICATION_ID) +
                              "; PRAGMA user_version = " + std::to_string(STORE_VERSION);
    rc = execute(db, marks.c_str());
  }
  if (rc == SQLITE_OK) rc = execute(db, "COMMIT");
  if (rc != SQLITE_OK) {
    why = reason(db, rc);
    execute(db, "ROLLBACK");
    return false;
  }
  return true;
}

// The store keeps a write-ahead log, so that a reader never waits for a
// writer. Switching to it needs the store to itself: a trainer that makes
// the store while another one opens it tries again for up to timeout_ms.
int use_write_ahead_log(sqlite3* db, int timeout_ms) {
  for (int waited_ms = 0;; waited_ms += WAL_RETRY_MS) {
    {
      // Finished before the change: a statement still open holds the store.
      Statement mode(db, "PRAGMA journal_mode");
      if (mode.step() && mode.text(0) == "wal") return SQLITE_OK;
    }
    Statement change(db, "PRAGMA journal_mode = WAL");
    if (change.step() && change.text(0) == "wal") return SQLITE_OK;
    if ((change.rc() & 0xff) != SQLITE_BUSY || waited_ms >= timeout_ms) return change.rc();
    sqlite().sleep(WAL_RETRY_MS);
  }
}

// What the first bytes of a file say about it, read with plain file I/O so
// that SQLite never touches (rolls back, recovers, adds files beside) a
// database of another program.
enum class Owner { ours, blank, foreign };

uint32_t big_endian(const unsigned char* bytes, int count) {
  uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | bytes[i];
  return value;
}

bool has_bytes(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && st.st_size > 0;
}

Owner whose_file(const std::string& path) {
  // The database header (100 bytes), then the header of the first page's
  // table of the schema.
  constexpr size_t HEADER_BYTES = 108;
  constexpr size_t USER_VERSION_AT = 60;
  constexpr size_t APPLICATION_ID_AT = 68;
  constexpr size_t SCHEMA_PAGE_AT = 100;
  constexpr unsigned char LEAF_TABLE_PAGE = 0x0d;
  constexpr char MAGIC[] = "SQLite format 3";
  unsigned char header[HEADER_BYTES] = {0};
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return Owner::foreign;
  size_t got = 0;
  while (got < HEADER_BYTES) {
    const ssize_t n = read(fd, header + got, HEADER_BYTES - got);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  close(fd);
  if (got == 0) return has_bytes(path + "-wal") ? Owner::foreign : Owner::blank;
  if (got < HEADER_BYTES || std::memcmp(header, MAGIC, sizeof MAGIC) != 0) return Owner::foreign;
  const uint32_t application = big_endian(header + APPLICATION_ID_AT, 4);
  if (application == static_cast<uint32_t>(APPLICATION_ID)) return Owner::ours;
  // A new database with nothing in it: no mark, no version, no table. One
  // whose tables are still in its write-ahead log is another program's:
  // this trainer marks its store before it keeps a log.
  const bool nothing = application == 0 && big_endian(header + USER_VERSION_AT, 4) == 0 &&
                       header[SCHEMA_PAGE_AT] == LEAF_TABLE_PAGE && big_endian(header + SCHEMA_PAGE_AT + 3, 2) == 0;
  return nothing && !has_bytes(path + "-wal") ? Owner::blank : Owner::foreign;
}

// Copies the write-ahead log into the store file and empties it, on a
// connection of its own; failing is harmless (the next fold does it).
void fold_log(const std::string& path) {
  sqlite3* db = nullptr;
  if (sqlite().open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
    sqlite().busy_timeout(db, FOLD_WAIT_MS);
    sqlite().db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // A connection finds the log on its first read: before it, a fold does
    // nothing.
    if (execute(db, "SELECT count(*) FROM sqlite_master") == SQLITE_OK) {
      sqlite().wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
  }
  sqlite().close(db);
}

// A thread that takes none of the process's signals: they stay with the
// thread that handles them.
std::thread quiet_thread(const std::string& path) {
  sigset_t all{};
  sigset_t before{};
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  std::thread thread(fold_log, path);
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return thread;
}

// The path as an SQLite URI that opens the file as one nobody changes
// while it is read.
std::string immutable_uri(const std::string& path) {
  std::string uri = "file:";
  for (const char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4] = {0};
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

// Whose database db is and its version, read in one read transaction (a
// trainer may be making the store at this moment). Empty, or the reason
// it cannot be used.
std::string check_marks(sqlite3* db, int64_t& version, bool reading) {
  int rc = execute(db, "BEGIN");
  const int64_t application = rc == SQLITE_OK ? single_integer(db, "PRAGMA application_id", rc) : 0;
  version = rc == SQLITE_OK ? single_integer(db, "PRAGMA user_version", rc) : 0;
  const int64_t objects = rc == SQLITE_OK ? single_integer(db, "SELECT count(*) FROM sqlite_master", rc) : 0;
  execute(db, rc == SQLITE_OK ? "COMMIT" : "ROLLBACK");
  if (rc != SQLITE_OK) return reason(db, rc, reading);
  const bool ours = application == APPLICATION_ID;
  const bool empty = application == 0 && version == 0 && objects == 0;
  if (!ours && !empty) return NOT_OURS;
  // No version of the store is below zero: such a number is damage.
  if (version < 0) return DAMAGED;
  if (version > STORE_VERSION) return "the store is from a newer version";
  return {};
}

bool in_range(int64_t value, int64_t least, int64_t most) { return value >= least && value <= most; }

}  // namespace

std::unique_ptr<Store> Store::open(const std::string& path, std::string& why, int busy_timeout_ms) {
  const size_t slash = path.rfind('/');
  if (path.empty() || path[0] != '/' || slash == std::string::npos) {
    why = "the store's path is not absolute";
    return nullptr;
  }
  if (!make_folders(path.substr(0, std::max<size_t>(slash, 1)), why)) return nullptr;
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    const std::string folder = path.substr(0, std::max<size_t>(slash, 1));
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
      why = std::string("the store cannot be written: ") + std::strerror(errno);
      return nullptr;
    }
  } else if (!S_ISREG(st.st_mode)) {
    why = "the store's path is not a file";
    return nullptr;
  } else if (whose_file(path) == Owner::foreign) {
    why = NOT_OURS;
    return nullptr;
  }
  int64_t version = 0;
  std::unique_ptr<Store> store = connect(path, path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                         busy_timeout_ms, version, why);
  if (store == nullptr) return nullptr;
  sqlite3* db = store->db_;
  sqlite().create_function(db, "local_day", 1, SQLITE_UTF8, nullptr, sql_local_day, nullptr, nullptr);
  if (version < STORE_VERSION && !upgrade(db, why)) return nullptr;
  store->version_ = STORE_VERSION;
  int rc = use_write_ahead_log(db, busy_timeout_ms);
  // Every transaction reaches the disk before it counts as written.
  if (rc == SQLITE_OK) rc = execute(db, "PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON");
  if (rc == SQLITE_OK) {
    rc = execute(db, ("PRAGMA journal_size_limit = " + std::to_string(LOG_SIZE_LIMIT_BYTES)).c_str());
  }
  if (rc != SQLITE_OK) {
    why = reason(db, rc);
    return nullptr;
  }
  return store;
}

std::unique_ptr<Store> Store::open_to_read(const std::string& path, std::string& why) {
  if (path.empty() || path[0] != '/') {
    why = "the store's path is not absolute";
    return nullptr;
  }
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    if (errno != ENOENT && errno != ENOTDIR) why = std::string("the store cannot be read: ") + std::strerror(errno);
    return nullptr;
  }
  if (!S_ISREG(st.st_mode)) {
    why = "the store's path is not a file";
    return nullptr;
  }
  if (access(path.c_str(), R_OK) != 0) {
    why = std::string("the store cannot be read: ") + std::strerror(errno);
    return nullptr;
  }
  const Owner owner = whose_file(path);
  if (owner == Owner::foreign) {
    why = NOT_OURS;
    return nullptr;
  }
  // The log's index (-shm) is shared memory that even a reader needs, made
  // beside the store when it is missing. In a folder the learner may only
  // read, a store without a log to read is opened as one nobody changes;
  // one with a log cannot be read without the index.
  const std::string folder = path.substr(0, path.rfind('/') + 1);
  const bool no_index = access((path + "-shm").c_str(), F_OK) != 0 && access(folder.c_str(), W_OK) != 0;
  if (no_index && has_bytes(path + "-wal")) {
    why = "the store's -shm file is missing and its folder is read-only";
    return nullptr;
  }
  int64_t version = 0;
  std::unique_ptr<Store> store = connect(path, no_index ? immutable_uri(path) : path,
                                         SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | (no_index ? SQLITE_OPEN_URI : 0),
                                         FOLD_WAIT_MS, version, why);
  if (store != nullptr) {
    store->has_tables_ = version > 0;
    store->version_ = version;
  }
  return store;
}

std::unique_ptr<Store> Store::connect(const std::string& path, const std::string& name, int flags, int busy_timeout_ms,
                                      int64_t& version, std::string& why) {
  const bool reading = (flags & SQLITE_OPEN_READONLY) != 0;
  if (!load_sqlite(why)) return nullptr;
  sqlite3* db = nullptr;
  const int rc = sqlite().open_v2(name.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    why = reason(db, rc, reading);
    sqlite().close(db);
    return nullptr;
  }
  std::unique_ptr<Store> store(new Store(db, path));
  sqlite().busy_timeout(db, busy_timeout_ms);
  sqlite().extended_result_codes(db, 1);
  // Closing does not fold the log into the file: every attempt is on the
  // disk when its transaction ends, and a fold with its two syncs would sit
  // between the learner's last Enter and the next program's screen. The
  // log is folded after each attempt instead, while the learner reads the
  // results (add()).
  sqlite().db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  why = check_marks(db, version, reading);
  return why.empty() ? std::move(store) : nullptr;
}

Store::~Store() {
  if (fold_.joinable()) fold_.join();
  sqlite().close(db_);
}

std::string Store::latest_keyboard() {
  if (!has_tables_ || version_ < PRACTICE_DAY_VERSION) return {};
  Statement s(db_, "SELECT keyboard FROM main.attempt ORDER BY id DESC LIMIT 1");
  if (s.step()) return s.text(0);
  if (s.rc() != SQLITE_DONE) note_failure(reason(db_, s.rc(), true));
  return {};
}

void Store::keep_to_keyboard(const std::string& keyboard) {
  // A view in the connection's own temporary schema, whose names come
  // before the file's: every read of the attempts, and of their keys and
  // wrong keys by way of them, sees this keyboard's alone. A store of an
  // older version has every attempt on the keyboard it remembers.
  if (!has_tables_) return;
  std::string remembered = DEFAULT_KEYBOARD;
  if (version_ < PRACTICE_DAY_VERSION && read_setting(SETTING_LAYOUT, remembered) && remembered != "us") {
    remembered = DEFAULT_KEYBOARD;
  }
  char* sql = version_ >= PRACTICE_DAY_VERSION
                  ? sqlite().mprintf(
                        "DROP VIEW IF EXISTS temp.attempt; CREATE TEMP VIEW attempt AS SELECT * FROM main.attempt "
                        "WHERE keyboard = %Q",
                        keyboard.c_str())
                  : sqlite().mprintf(
                        "DROP VIEW IF EXISTS temp.attempt; CREATE TEMP VIEW attempt AS SELECT *, %Q AS keyboard FROM "
                        "main.attempt WHERE %Q = %Q",
                        remembered.c_str(), remembered.c_str(), keyboard.c_str());
  const int rc = sql == nullptr ? SQLITE_NOMEM : execute(db_, sql);
  sqlite().free(sql);
  if (rc != SQLITE_OK) note_failure(reason(db_, rc, true));
}

void Store::note_failure(const std::string& why) {
  if (read_failure_.empty()) read_failure_ = why;
}

bool Store::add(Attempt& attempt, std::string& why) {
  if (fold_.joinable()) fold_.join();
  int rc = execute(db_, "BEGIN IMMEDIATE");
  if (rc == SQLITE_OK) {
    Statement a(db_,
                "INSERT INTO main.attempt (when_utc, kind, lesson, keys_in_lesson, keys_done, right_first, "
                "wrong_presses, time_ms, finished, keyboard) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    a.bind(1, attempt.when_utc_s)
        .bind(2, std::string(kind_name(attempt.kind)))
        .bind(3, attempt.lesson)
        .bind(4, attempt.keys_in_lesson)
        .bind(5, attempt.keys_done)
        .bind(6, attempt.right_first)
        .bind(7, attempt.wrong_presses)
        .bind(8, attempt.time_ms)
        .bind(9, attempt.finished ? 1 : 0)
        .bind(10, attempt.keyboard.empty() ? std::string(DEFAULT_KEYBOARD) : attempt.keyboard);
    rc = a.run() ? SQLITE_OK : a.rc();
    const int64_t id = sqlite().last_insert_rowid(db_);
    Statement k(db_, "INSERT INTO key_done (attempt, position, code, presses, time_ms) VALUES (?, ?, ?, ?, ?)");
    for (size_t i = 0; rc == SQLITE_OK && i < attempt.keys.size(); ++i) {
      const KeyDone& key = attempt.keys[i];
      k.reset();
      k.bind(1, id).bind(2, static_cast<int64_t>(i)).bind(3, key.code).bind(4, key.presses).bind(5, key.time_ms);
      rc = k.run() ? SQLITE_OK : k.rc();
    }
    Statement w(db_, "INSERT INTO wrong_press (attempt, position, expected, pressed, times) VALUES (?, ?, ?, ?, ?)");
    for (size_t i = 0; rc == SQLITE_OK && i < attempt.wrong.size(); ++i) {
      const WrongPress& press = attempt.wrong[i];
      w.reset();
      w.bind(1, id).bind(2, press.position).bind(3, press.expected).bind(4, press.pressed).bind(5, press.times);
      rc = w.run() ? SQLITE_OK : w.rc();
    }
    Statement d(db_,
                "INSERT INTO practice_day (day, time_ms) VALUES (local_day(?1), max(?2, 0)) "
                "ON CONFLICT (day) DO UPDATE SET time_ms = time_ms + excluded.time_ms");
    d.bind(1, attempt.when_utc_s).bind(2, attempt.time_ms);
    if (rc == SQLITE_OK) rc = d.run() ? SQLITE_OK : d.rc();
    if (rc == SQLITE_OK && attempt.kind == LessonKind::own && is_lesson_file_name(attempt.file_name)) {
      Statement f(db_,
                  "INSERT INTO own_lesson_file (lesson, file_name) VALUES (?, ?) "
                  "ON CONFLICT (lesson) DO UPDATE SET file_name = excluded.file_name");
      f.bind(1, attempt.lesson).bind(2, attempt.file_name);
      rc = f.run() ? SQLITE_OK : f.rc();
    }
    if (rc == SQLITE_OK) rc = execute(db_, "COMMIT");
    if (rc == SQLITE_OK) attempt.id = id;
  }
  if (rc != SQLITE_OK) {
    why = reason(db_, rc);
    execute(db_, "ROLLBACK");
    return false;
  }
  fold_ = quiet_thread(path_);
  return true;
}

std::vector<Attempt> Store::read_attempts(const std::string& rest, const std::vector<std::string>& texts, int count) {
  std::vector<Attempt> out;
  if (!has_tables_) return out;
  const char* const file_name = version_ >= PRACTICE_DAY_VERSION ? OWN_FILE_NAME : ", NULL";
  const char* const keyboard = version_ >= PRACTICE_DAY_VERSION ? ", keyboard" : ", NULL";
  const std::string sql = std::string("SELECT ") + ATTEMPT_COLUMNS + file_name + keyboard + " FROM attempt " + rest;
  Statement s(db_, sql.c_str());
  int index = 1;
  for (const std::string& t : texts) s.bind(index++, t);
  if (count >= 0) s.bind(index, count);
  while (s.step()) {
    const int64_t keys_in_lesson = s.integer(4);
    const int64_t keys_done = s.integer(5);
    const int64_t right_first = s.integer(6);
    const int64_t wrong_presses = s.integer(7);
    const int64_t time_ms = s.integer(8);
    if (!in_range(keys_in_lesson, 0, MOST_KEYS_IN_LESSON) || !in_range(keys_done, 0, keys_in_lesson) ||
        !in_range(right_first, 0, keys_done) || !in_range(wrong_presses, 0, INT32_MAX) ||
        !in_range(time_ms, 0, keys_done * MOST_MS_A_KEY)) {
      note_failure(DAMAGED);
      continue;
    }
    Attempt a;
    a.id = s.integer(0);
    a.when_utc_s = s.integer(1);
    a.kind = kind_of(s.text(2));
    a.lesson = s.text(3);
    a.keys_in_lesson = static_cast<int>(keys_in_lesson);
    a.keys_done = static_cast<int>(keys_done);
    a.right_first = static_cast<int>(right_first);
    a.wrong_presses = static_cast<int>(wrong_presses);
    a.time_ms = time_ms;
    a.finished = s.integer(9) != 0;
    a.unfinished_wrong =
        static_cast<int>(std::min<int64_t>(std::max<int64_t>(s.integer(10), 0), std::max(a.wrong_presses, 0)));
    a.file_name = s.text(11);
    if (!is_lesson_file_name(a.file_name)) a.file_name.clear();
    a.keyboard = s.text(12);
    out.push_back(a);
  }
  if (s.rc() != SQLITE_DONE) note_failure(reason(db_, s.rc(), true));
  std::sort(out.begin(), out.end(), [](const Attempt& x, const Attempt& y) { return x.id < y.id; });
  return out;
}

std::vector<Attempt> Store::lesson_attempts(LessonKind kind, const std::string& lesson, int count) {
  return read_attempts("WHERE kind = ? AND lesson = ? ORDER BY id DESC LIMIT ?", {kind_name(kind), lesson}, count);
}

std::vector<Attempt> Store::kind_attempts(LessonKind kind, int count) {
  return read_attempts("WHERE kind = ? ORDER BY id DESC LIMIT ?", {kind_name(kind)}, count);
}

std::vector<Attempt> Store::attempts() { return read_attempts("ORDER BY id", {}, -1); }

std::vector<Attempt> Store::attempt_times_since(int64_t from_utc_s) {
  std::vector<Attempt> out;
  if (!has_tables_) return out;
  Statement s(db_, "SELECT when_utc, time_ms FROM attempt WHERE when_utc >= ?");
  s.bind(1, from_utc_s);
  while (s.step()) {
    Attempt a;
    a.when_utc_s = s.integer(0);
    a.time_ms = std::max<int64_t>(s.integer(1), 0);
    out.push_back(a);
  }
  if (s.rc() != SQLITE_DONE) note_failure(reason(db_, s.rc(), true));
  return out;
}

void Store::each_day_before(int64_t before_day, const std::function<bool(int64_t, int64_t)>& take) {
  if (!has_tables_) return;
  if (version_ >= PRACTICE_DAY_VERSION) {
    Statement s(db_, "SELECT day, time_ms FROM practice_day WHERE day < ? ORDER BY day DESC");
    s.bind(1, before_day);
    while (s.step()) {
      if (!take(s.integer(0), s.integer(1))) return;
    }
    if (s.rc() != SQLITE_DONE) note_failure(reason(db_, s.rc(), true));
    return;
  }
  // A store of an older version, read as it is: the days added up from
  // the attempts, latest first, in one pass.
  Statement s(db_, "SELECT when_utc, max(time_ms, 0) FROM attempt WHERE when_utc < ? ORDER BY when_utc DESC");
  s.bind(1, local_midnight_utc_s(before_day));
  int64_t day = before_day;  // none begun yet
  int64_t day_start_utc_s = 0;
  int64_t day_ms = 0;
  while (s.step()) {
    const int64_t when_utc_s = s.integer(0);
    if (day == before_day || when_utc_s < day_start_utc_s) {
      if (day < before_day && !take(day, day_ms)) return;
      day = local_day(when_utc_s);
      day_start_utc_s = local_midnight_utc_s(day);
      day_ms = 0;
    }
    day_ms += s.integer(1);
  }
  if (s.rc() != SQLITE_DONE) {
    note_failure(reason(db_, s.rc(), true));
  } else if (day < before_day) {
    take(day, day_ms);
  }
}

std::vector<Attempt> Store::latest_attempts(int count) { return read_attempts("ORDER BY id DESC LIMIT ?", {}, count); }

std::vector<Attempt> Store::recent_attempts(int count) {
  std::vector<Attempt> out =
      read_attempts(std::string("WHERE id >= ") + FINISHED_WINDOW + NOT_COURSE + " ORDER BY id", {}, count);
  read_keys(out, "attempt >= ?", {});
  return out;
}

std::vector<Attempt> Store::attempts_after(int64_t id, int count) {
  std::vector<Attempt> out = read_attempts("WHERE id > " + std::to_string(id) + " ORDER BY id LIMIT ?", {}, count);
  read_keys(out, "attempt >= ?", {});
  return out;
}

std::vector<Attempt> Store::course_attempts(const std::string& keyboard, int count) {
  std::vector<Attempt> out =
      read_attempts("WHERE kind = 'course' AND lesson = ? ORDER BY id DESC LIMIT ?", {keyboard}, count);
  read_keys(out, "attempt IN (SELECT id FROM attempt WHERE kind = 'course' AND lesson = ? AND id >= ?)", {keyboard});
  return out;
}

void Store::read_keys(std::vector<Attempt>& out, const char* condition, const std::vector<std::string>& texts) {
  if (out.empty()) return;
  const std::string sql = std::string("SELECT attempt, code, presses, time_ms FROM key_done WHERE ") + condition +
                          " ORDER BY attempt, position";
  Statement s(db_, sql.c_str());
  int index = 1;
  for (const std::string& t : texts) s.bind(index++, t);
  s.bind(index, out.front().id);
  size_t at = 0;
  while (s.step()) {
    const int64_t id = s.integer(0);
    while (at < out.size() && out[at].id < id) ++at;
    if (at == out.size()) break;
    if (out[at].id != id) continue;
    const int64_t code = s.integer(1);
    const int64_t presses = s.integer(2);
    const int64_t time_ms = s.integer(3);
    if (!in_range(code, 0, UINT8_MAX) || !in_range(presses, 1, MOST_PRESSES_A_KEY) ||
        !in_range(time_ms, 0, MOST_MS_A_KEY)) {
      note_failure(DAMAGED);
      continue;
    }
    out[at].keys.push_back(
        {static_cast<uint8_t>(code), static_cast<uint16_t>(presses), static_cast<uint32_t>(time_ms)});
  }
  if (s.rc() != SQLITE_DONE && s.rc() != SQLITE_ROW) note_failure(reason(db_, s.rc(), true));
}

std::vector<KeyRecord> Store::key_records(int count) {
  std::vector<KeyRecord> out;
  if (!has_tables_) return out;
  // Each key's least and most presses and time tell values no trainer
  // writes.
  const std::string sql =
      std::string(
          "SELECT code, count(*), sum(presses = 1), sum(time_ms), min(presses), max(presses), min(time_ms), "
          "max(time_ms) FROM key_done WHERE attempt >= ") +
      FINISHED_WINDOW +
      " AND attempt NOT IN (SELECT id FROM attempt WHERE kind = 'course' AND id >= " + FINISHED_WINDOW + ")" +
      of_attempts_shown("key_done.attempt") + " GROUP BY code ORDER BY code";
  Statement s(db_, sql.c_str());
  s.bind(1, count).bind(2, count);
  while (s.step()) {
    const int64_t code = s.integer(0);
    if (!in_range(code, 0, UINT8_MAX) || !in_range(s.integer(4), 1, MOST_PRESSES_A_KEY) ||
        !in_range(s.integer(5), 1, MOST_PRESSES_A_KEY) || !in_range(s.integer(6), 0, MOST_MS_A_KEY) ||
        !in_range(s.integer(7), 0, MOST_MS_A_KEY) || !in_range(s.integer(1), 1, INT32_MAX)) {
      note_failure(DAMAGED);
      continue;
    }
    KeyRecord r;
    r.code = static_cast<uint8_t>(code);
    r.done = static_cast<int>(s.integer(1));
    r.right_first = static_cast<int>(s.integer(2));
    r.time_ms = s.integer(3);
    out.push_back(r);
  }
  if (s.rc() != SQLITE_DONE) note_failure(reason(db_, s.rc(), true));
  return out;
}

std::vector<Confusion> Store::confusions(int count, int attempts) {
  std::vector<Confusion> out;
  // Stores older than the table of wrong presses kept none.
  if (!has_tables_ || version_ < WRONG_PRESS_VERSION || count <= 0) return out;
  // Each pair's least and most times tell values no trainer writes.
  const std::string sql =
      std::string(
          "SELECT expected, pressed, sum(times) AS total, min(times), max(times) FROM wrong_press WHERE attempt >= ") +
      LATEST_WINDOW + of_attempts_shown("wrong_press.attempt") +
      " GROUP BY expected, pressed ORDER BY total DESC, expected, pressed";
  Statement s(db_, sql.c_str());
  s.bind(1, attempts);
  while (s.step()) {
    const int64_t expected = s.integer(0);
    const int64_t pressed = s.integer(1);
    if (!in_range(expected, 0, UINT8_MAX) || !in_range(pressed, 0, UINT8_MAX) || expected == pressed ||
        !in_range(s.integer(3), 1, INT32_MAX) || !in_range(s.integer(4), 1, INT32_MAX)) {
      note_failure(DAMAGED);
      continue;
    }
    if (static_cast<int>(out.size()) < count) {
      out.push_back({static_cast<uint8_t>(expected), static_cast<uint8_t>(pressed), s.integer(2)});
    }
  }
  if (s.rc() != SQLITE_DONE) note_failure(reason(db_, s.rc(), true));
  return out;
}

std::vector<KeyPair> Store::slowest_pairs(int count, int attempts) {
  std::vector<KeyPair> out;
  if (!has_tables_ || count <= 0) return out;
  // The second key's time of each two keys typed one after the other; the
  // first key of an attempt has no key before it.
  const std::string sql =
      std::string(
          "SELECT first.code, second.code, count(*), sum(second.time_ms), min(second.time_ms), "
          "max(second.time_ms) FROM key_done AS second JOIN key_done AS first ON first.attempt = second.attempt "
          "AND first.position = second.position - 1 WHERE second.attempt >= ") +
      LATEST_WINDOW + of_attempts_shown("second.attempt") + " GROUP BY first.code, second.code HAVING count(*) >= ?";
  Statement s(db_, sql.c_str());
  s.bind(1, attempts).bind(2, PAIR_LEAST_TIMES);
  while (s.step()) {
    const int64_t first = s.integer(0);
    const int64_t second = s.integer(1);
    if (!in_range(first, 0, UINT8_MAX) || !in_range(second, 0, UINT8_MAX) ||
        !in_range(s.integer(4), 0, MOST_MS_A_KEY) || !in_range(s.integer(5), 0, MOST_MS_A_KEY)) {
      note_failure(DAMAGED);
      continue;
    }
    const int64_t times = s.integer(2);
    out.push_back(
        {static_cast<uint8_t>(first), static_cast<uint8_t>(second), static_cast<int>(times), s.integer(3) / times});
  }
  if (s.rc() != SQLITE_DONE) note_failure(reason(db_, s.rc(), true));
  // Slowest first; of equal times, the pair typed more often.
  std::sort(out.begin(), out.end(), [](const KeyPair& x, const KeyPair& y) {
    if (x.mean_ms != y.mean_ms) return x.mean_ms > y.mean_ms;
    if (x.times != y.times) return x.times > y.times;
    return x.first != y.first ? x.first < y.first : x.second < y.second;
  });
  if (static_cast<int>(out.size()) > count) out.resize(static_cast<size_t>(count));
  return out;
}

bool Store::read_setting(const char* name, std::string& value) {
  if (!has_tables_) return false;
  Statement s(db_, "SELECT value FROM setting WHERE name = ?");
  s.bind(1, std::string(name));
  if (!s.step()) {
    if (s.rc() != SQLITE_DONE) note_failure(reason(db_, s.rc(), true));
    return false;
  }
  value = s.text(0);
  return true;
}

bool Store::write_setting(const char* name, const std::string& value, std::string& why) {
  Statement s(
      db_, "INSERT INTO setting (name, value) VALUES (?, ?) ON CONFLICT (name) DO UPDATE SET value = excluded.value");
  s.bind(1, std::string(name)).bind(2, value);
  if (s.run()) return true;
  why = reason(db_, s.rc());
  return false;
}

std::string store_path(std::string& why) {
  const char* given = std::getenv("NIMOTAK_PROGRESS");
  if (given != nullptr && given[0] != '\0') {
    if (given[0] == '/') return given;
    why = "NIMOTAK_PROGRESS is not an absolute path";
    return {};
  }
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') return std::string(state) + "/nimotak/progress.sqlite";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/state/nimotak/progress.sqlite";
  why = "no home folder for the store";
  return {};
}

std::unique_ptr<Store> open_learner_store(std::string& why) {
  const std::string path = store_path(why);
  return path.empty() ? nullptr : Store::open(path, why);
}

std::unique_ptr<Store> open_learner_store_to_read(std::string& why) {
  const std::string path = store_path(why);
  return path.empty() ? nullptr : Store::open_to_read(path, why);
}

}  // namespace progress
