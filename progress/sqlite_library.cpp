/*
 * Loads the SQLite library at run time and fills a table of its functions, once per process.
 * load() opens the library and looks up each function by name into that table. loaded() keeps the
 * result in a function-local static, so the first call to load_sqlite or sqlite() does the loading
 * and later calls reuse it. An empty reason means every lookup succeeded.
 */
#include "progress/sqlite_library.h"

#include <dlfcn.h>

namespace progress {
namespace {

// The library's name as every release of SQLite 3 installs it.
constexpr const char* LIBRARY = "libsqlite3.so.0";

template <typename Function>
bool find(void* library, const char* name, Function& function) {
  // dlsym gives a void pointer, cast here to the field's own function-pointer type; a missing name
  // leaves the field null.
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

struct Loaded {
  SqliteLibrary functions;
  std::string why;  // empty once loaded
};

Loaded load() {
  Loaded l;
  // RTLD_NOW resolves the library's symbols at once, so a broken library fails here rather than at
  // a later call.
  void* library = dlopen(LIBRARY, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* error = dlerror();
    // dlerror can return null, so the library's name stands in for the message.
    l.why = std::string("the store's library cannot be loaded: ") + (error != nullptr ? error : LIBRARY);
    return l;
  }
  SqliteLibrary& f = l.functions;
  // The && chain stops at the first missing name, leaving that field and every later one null.
  const bool all =
      find(library, "sqlite3_bind_int64", f.bind_int64) && find(library, "sqlite3_bind_text", f.bind_text) &&
      find(library, "sqlite3_busy_timeout", f.busy_timeout) &&
      find(library, "sqlite3_clear_bindings", f.clear_bindings) && find(library, "sqlite3_close", f.close) &&
      find(library, "sqlite3_column_int64", f.column_int64) && find(library, "sqlite3_column_text", f.column_text) &&
      find(library, "sqlite3_create_function", f.create_function) && find(library, "sqlite3_db_config", f.db_config) &&
      find(library, "sqlite3_errstr", f.errstr) && find(library, "sqlite3_exec", f.exec) &&
      find(library, "sqlite3_extended_result_codes", f.extended_result_codes) &&
      find(library, "sqlite3_finalize", f.finalize) && find(library, "sqlite3_free", f.free) &&
      find(library, "sqlite3_last_insert_rowid", f.last_insert_rowid) && find(library, "sqlite3_mprintf", f.mprintf) &&
      find(library, "sqlite3_open_v2", f.open_v2) && find(library, "sqlite3_prepare_v2", f.prepare_v2) &&
      find(library, "sqlite3_reset", f.reset) && find(library, "sqlite3_result_int64", f.result_int64) &&
      find(library, "sqlite3_sleep", f.sleep) && find(library, "sqlite3_step", f.step) &&
      find(library, "sqlite3_system_errno", f.system_errno) && find(library, "sqlite3_value_int64", f.value_int64) &&
      find(library, "sqlite3_wal_checkpoint_v2", f.wal_checkpoint_v2);
  if (!all) l.why = std::string("the store's library ") + LIBRARY + " is too old";
  return l;
}

const Loaded& loaded() {
  // A static local is initialised exactly once even when threads race on the first call.
  static const Loaded l = load();
  return l;
}

}  // namespace

bool load_sqlite(std::string& why) {
  if (loaded().why.empty()) return true;
  why = loaded().why;
  return false;
}

const SqliteLibrary& sqlite() { return loaded().functions; }

}  // namespace progress
