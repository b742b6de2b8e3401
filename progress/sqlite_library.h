// SQLite, loaded when a program first opens a learner's store rather than
// as it starts: the menu and the lesson-file manager hand over to each
// other many times without touching the store, and a start that never opens
// it maps none of the library (the programs link no SQLite of their own).
#pragma once

#include <sqlite3.h>

#include <string>

namespace progress {

// The library's functions that the store calls, named as in the library
// without "sqlite3_".
struct SqliteLibrary {
  decltype(&::sqlite3_bind_int64) bind_int64 = nullptr;
  decltype(&::sqlite3_bind_text) bind_text = nullptr;
  decltype(&::sqlite3_busy_timeout) busy_timeout = nullptr;
  decltype(&::sqlite3_clear_bindings) clear_bindings = nullptr;
  decltype(&::sqlite3_close) close = nullptr;
  decltype(&::sqlite3_column_int64) column_int64 = nullptr;
  decltype(&::sqlite3_column_text) column_text = nullptr;
  decltype(&::sqlite3_create_function) create_function = nullptr;
  decltype(&::sqlite3_db_config) db_config = nullptr;
  decltype(&::sqlite3_errstr) errstr = nullptr;
  decltype(&::sqlite3_exec) exec = nullptr;
  decltype(&::sqlite3_extended_result_codes) extended_result_codes = nullptr;
  decltype(&::sqlite3_finalize) finalize = nullptr;
  decltype(&::sqlite3_free) free = nullptr;
  decltype(&::sqlite3_last_insert_rowid) last_insert_rowid = nullptr;
  decltype(&::sqlite3_mprintf) mprintf = nullptr;
  decltype(&::sqlite3_open_v2) open_v2 = nullptr;
  decltype(&::sqlite3_prepare_v2) prepare_v2 = nullptr;
  decltype(&::sqlite3_reset) reset = nullptr;
  decltype(&::sqlite3_result_int64) result_int64 = nullptr;
  decltype(&::sqlite3_sleep) sleep = nullptr;
  decltype(&::sqlite3_step) step = nullptr;
  decltype(&::sqlite3_system_errno) system_errno = nullptr;
  decltype(&::sqlite3_value_int64) value_int64 = nullptr;
  decltype(&::sqlite3_wal_checkpoint_v2) wal_checkpoint_v2 = nullptr;
};

// Loads the library on the first call (from any thread); false, with why in
// a few words for the learner, when it cannot be loaded or lacks a function.
bool load_sqlite(std::string& why);

// The loaded library's functions: only after load_sqlite gave true.
const SqliteLibrary& sqlite();

}  // namespace progress
