// SQLite is loaded when a program first opens the learner's store: the
// programs start without it, and a library that cannot be loaded is a store
// that cannot be used, said in a line, not a program that cannot start.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/direct_run.h"
#include "tests/support/pc_run.h"

namespace {

using test_support::bin_dir;
using test_support::run_direct;

TEST(StoreLibrary, NoProgramLoadsItAsItStarts) {
  for (const char* program : {"nimotak", "kordex", "lesson", "progress-report"}) {
    SCOPED_TRACE(program);
    // What the dynamic loader maps before the program's first instruction.
    const test_support::DirectRun run =
        run_direct({bin_dir() + "/" + program}, {"LD_TRACE_LOADED_OBJECTS=1", "PATH=/usr/bin:/bin"});
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_NE(run.out.find("libc.so.6"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("libsqlite3"), std::string::npos) << run.out;
  }
}

TEST(StoreLibrary, OneThatCannotBeLoadedIsAStoreThatCannotBeUsed) {
  const test_support::WorkDir dir;
  dir.write_file("libsqlite3.so.0", "");  // found before the real one, and no library
  const std::string store = dir.file("progress.sqlite");
  const std::string env_store = "NIMOTAK_PROGRESS=" + store;
  const std::string env_library = "LD_LIBRARY_PATH=" + dir.path();
  const test_support::DirectRun write =
      run_direct({bin_dir() + "/progress-report", "--layout", "us"}, {env_store, env_library});
  EXPECT_EQ(write.exit_status, 1);
  EXPECT_NE(write.err.find("the keyboard cannot be remembered: the store's library cannot be loaded: "),
            std::string::npos)
      << write.err;
  EXPECT_FALSE(dir.has_file("progress.sqlite"));

  // The same store with the library found: the keyboard is remembered.
  ASSERT_EQ(run_direct({bin_dir() + "/progress-report", "--layout", "us"}, {env_store}).exit_status, 0);
  const test_support::DirectRun read = run_direct({bin_dir() + "/progress-report", "--layout"}, {env_store});
  EXPECT_EQ(read.out, "us\n");
}

}  // namespace
