#include "progress/store.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace progress {
namespace {

// "NTAK": marks a database as this trainer's store.
constexpr int APPLICATION_ID = 0x4e54414b;
constexpr int WAL_RETRY_MS = 10;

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
};

// The last column: a stopped attempt's wrong presses at the key it ended
// on, those not at a key done.
constexpr const char* ATTEMPT_COLUMNS =
    "id, when_utc, kind, lesson, keys_in_lesson, keys_done, right_first, wrong_presses, time_ms, finished, "
    "CASE WHEN finished THEN 0 ELSE wrong_presses - (SELECT coalesce(sum(presses - 1), 0) FROM key_done "
    "WHERE key_done.attempt = attempt.id) END";

// Where the last count finished attempts begin (count the query's last
// parameter): attempts are numbered in the order written, so the window
// holds those attempts and every stopped one between them; a stopped
// attempt adds its keys to the window and pushes none out. All of them
// while fewer than count were finished.
constexpr const char* FINISHED_WINDOW =
    "coalesce((SELECT id FROM attempt WHERE finished ORDER BY id DESC LIMIT 1 OFFSET ? - 1), 0)";

// What went wrong, in a few words for the learner.
std::string reason(sqlite3* db, int rc) {
  const int system_errno = db != nullptr ? sqlite3_system_errno(db) : 0;
  switch (rc & 0xff) {
    case SQLITE_NOTADB: return "the file is not a progress store";
    case SQLITE_CORRUPT: return "the store is damaged";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "the store is busy (another trainer is writing)";
    case SQLITE_FULL: return "the disk is full";
    case SQLITE_READONLY: return "the store is read-only";
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_PERM:
      if (system_errno == ENOSPC || system_errno == EFBIG || system_errno == EDQUOT) return "the disk is full";
      if (system_errno != 0) return std::string("the store cannot be written: ") + std::strerror(system_errno);
      break;
    default: break;
  }
  return std::string("the store failed: ") + sqlite3_errstr(rc);
}

// One prepared statement, finalized when it goes.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return rc_ == SQLITE_OK || rc_ == SQLITE_ROW || rc_ == SQLITE_DONE; }
  int rc() const { return rc_; }
  Statement& bind(int index, int64_t value) {
    if (ok()) rc_ = sqlite3_bind_int64(stmt_, index, value);
    return *this;
  }
  Statement& bind(int index, const std::string& text) {
    if (ok()) rc_ = sqlite3_bind_text(stmt_, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
  }
  // True while a row is there to read.
  bool step() {
    if (!ok()) return false;
    rc_ = sqlite3_step(stmt_);
    return rc_ == SQLITE_ROW;
  }
  // Runs it to the end; false when it failed.
  bool run() {
    while (step()) {
    }
    return rc_ == SQLITE_DONE;
  }
  int64_t integer(int column) const { return sqlite3_column_int64(stmt_, column); }
  std::string text(int column) const {
    const unsigned char* t = sqlite3_column_text(stmt_, column);
    return t == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(t));
  }
  void reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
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

int execute(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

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
  int version = static_cast<int>(single_integer(db, "PRAGMA user_version", rc));
  // No version of the store is below zero: such a number is damage.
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
    sqlite3_sleep(WAL_RETRY_MS);
  }
}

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
  }
  sqlite3* db = nullptr;
  int rc =
      sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    why = reason(db, rc);
    sqlite3_close(db);
    return nullptr;
  }
  std::unique_ptr<Store> store(new Store(db));
  sqlite3_busy_timeout(db, busy_timeout_ms);
  sqlite3_extended_result_codes(db, 1);
  // Closing does not fold the log into the file: every attempt is on the
  // disk when its transaction ends, and a fold with its two syncs would sit
  // between the learner's last Enter and the next program's screen. The
  // log is folded in as it grows, in a write.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  // Whose file this is, read before anything is written to it, in one read
  // transaction: another trainer may be making the store at this moment.
  rc = execute(db, "BEGIN");
  const int64_t application = rc == SQLITE_OK ? single_integer(db, "PRAGMA application_id", rc) : 0;
  const int64_t version = rc == SQLITE_OK ? single_integer(db, "PRAGMA user_version", rc) : 0;
  const int64_t objects = rc == SQLITE_OK ? single_integer(db, "SELECT count(*) FROM sqlite_master", rc) : 0;
  execute(db, rc == SQLITE_OK ? "COMMIT" : "ROLLBACK");
  if (rc != SQLITE_OK) {
    why = reason(db, rc);
    return nullptr;
  }
  const bool ours = application == APPLICATION_ID;
  const bool empty = application == 0 && version == 0 && objects == 0;
  if (!ours && !empty) {
    why = "the file is not a progress store";
    return nullptr;
  }
  if (version > STORE_VERSION) {
    why = "the store is from a newer version";
    return nullptr;
  }
  if (version < STORE_VERSION && !upgrade(db, why)) return nullptr;
  rc = use_write_ahead_log(db, busy_timeout_ms);
  // Every transaction reaches the disk before it counts as written.
  if (rc == SQLITE_OK) rc = execute(db, "PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON");
  if (rc != SQLITE_OK) {
    why = reason(db, rc);
    return nullptr;
  }
  return store;
}

Store::~Store() { sqlite3_close(db_); }

bool Store::add(Attempt& attempt, std::string& why) {
  int rc = execute(db_, "BEGIN IMMEDIATE");
  if (rc == SQLITE_OK) {
    Statement a(db_,
                "INSERT INTO attempt (when_utc, kind, lesson, keys_in_lesson, keys_done, right_first, wrong_presses, "
                "time_ms, finished) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    a.bind(1, attempt.when_utc_s)
        .bind(2, std::string(kind_name(attempt.kind)))
        .bind(3, attempt.lesson)
        .bind(4, attempt.keys_in_lesson)
        .bind(5, attempt.keys_done)
        .bind(6, attempt.right_first)
        .bind(7, attempt.wrong_presses)
        .bind(8, attempt.time_ms)
        .bind(9, attempt.finished ? 1 : 0);
    rc = a.run() ? SQLITE_OK : a.rc();
    const int64_t id = sqlite3_last_insert_rowid(db_);
    Statement k(db_, "INSERT INTO key_done (attempt, position, code, presses, time_ms) VALUES (?, ?, ?, ?, ?)");
    for (size_t i = 0; rc == SQLITE_OK && i < attempt.keys.size(); ++i) {
      const KeyDone& key = attempt.keys[i];
      k.reset();
      k.bind(1, id).bind(2, static_cast<int64_t>(i)).bind(3, key.code).bind(4, key.presses).bind(5, key.time_ms);
      rc = k.run() ? SQLITE_OK : k.rc();
    }
    if (rc == SQLITE_OK) rc = execute(db_, "COMMIT");
    if (rc == SQLITE_OK) attempt.id = id;
  }
  if (rc != SQLITE_OK) {
    why = reason(db_, rc);
    execute(db_, "ROLLBACK");
    return false;
  }
  return true;
}

std::vector<Attempt> Store::read_attempts(const std::string& rest, const std::vector<std::string>& texts, int count) {
  const std::string sql = std::string("SELECT ") + ATTEMPT_COLUMNS + " FROM attempt " + rest;
  Statement s(db_, sql.c_str());
  int index = 1;
  for (const std::string& t : texts) s.bind(index++, t);
  if (count >= 0) s.bind(index, count);
  std::vector<Attempt> out;
  while (s.step()) {
    Attempt a;
    a.id = s.integer(0);
    a.when_utc_s = s.integer(1);
    a.kind = kind_of(s.text(2));
    a.lesson = s.text(3);
    a.keys_in_lesson = static_cast<int>(s.integer(4));
    a.keys_done = static_cast<int>(s.integer(5));
    a.right_first = static_cast<int>(s.integer(6));
    a.wrong_presses = static_cast<int>(s.integer(7));
    a.time_ms = s.integer(8);
    a.finished = s.integer(9) != 0;
    a.unfinished_wrong =
        static_cast<int>(std::min<int64_t>(std::max<int64_t>(s.integer(10), 0), std::max(a.wrong_presses, 0)));
    out.push_back(a);
  }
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

std::vector<Attempt> Store::recent_attempts(int count) {
  std::vector<Attempt> out = read_attempts(std::string("WHERE id >= ") + FINISHED_WINDOW + " ORDER BY id", {}, count);
  if (out.empty()) return out;
  Statement s(db_,
              "SELECT attempt, code, presses, time_ms FROM key_done WHERE attempt >= ? ORDER BY attempt, position");
  s.bind(1, out.front().id);
  size_t at = 0;
  while (s.step()) {
    const int64_t id = s.integer(0);
    while (at < out.size() && out[at].id < id) ++at;
    if (at == out.size()) break;
    if (out[at].id != id) continue;
    KeyDone k;
    k.code = static_cast<uint8_t>(s.integer(1));
    k.presses = static_cast<uint16_t>(std::clamp<int64_t>(s.integer(2), 0, UINT16_MAX));
    k.time_ms = static_cast<uint32_t>(std::clamp<int64_t>(s.integer(3), 0, UINT32_MAX));
    out[at].keys.push_back(k);
  }
  return out;
}

std::vector<KeyRecord> Store::key_records(int count) {
  const std::string sql =
      std::string("SELECT code, count(*), sum(presses = 1), sum(time_ms) FROM key_done WHERE attempt >= ") +
      FINISHED_WINDOW + " GROUP BY code ORDER BY code";
  Statement s(db_, sql.c_str());
  s.bind(1, count);
  std::vector<KeyRecord> out;
  while (s.step()) {
    KeyRecord r;
    r.code = static_cast<uint8_t>(s.integer(0));
    r.done = static_cast<int>(s.integer(1));
    r.right_first = static_cast<int>(s.integer(2));
    r.time_ms = s.integer(3);
    out.push_back(r);
  }
  return out;
}

bool Store::read_setting(const char* name, std::string& value) {
  Statement s(db_, "SELECT value FROM setting WHERE name = ?");
  s.bind(1, std::string(name));
  if (!s.step()) return false;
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

}  // namespace progress
