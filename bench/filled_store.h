// A learner's store of the benchmarks' sizes: made by the trainer (its
// tables and indexes), then filled straight in SQL (written attempt by
// attempt it would take as long as the attempts' fsyncs), its log folded
// into the file.
#pragma once

#include <sqlite3.h>

#include <cstdlib>
#include <string>

#include "progress/store.h"

inline void fill_store(const std::string& path, const std::string& sql) {
  std::string why;
  if (progress::Store::open(path, why) == nullptr) std::abort();
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
  sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}
