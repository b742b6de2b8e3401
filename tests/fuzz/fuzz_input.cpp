#include "tests/fuzz/fuzz_input.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace fuzz {

void require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

namespace {

// Removes everything inside the current directory, whatever its kind and
// permissions.
void empty_directory(const std::string& path) {
  DIR* dir = opendir(path.c_str());
  if (dir == nullptr) return;
  std::vector<std::string> names;
  while (const dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    std::string entry = path;
    entry += '/';
    entry += name;
    names.push_back(entry);
  }
  closedir(dir);
  for (const std::string& name : names) {
    struct stat st {};
    if (lstat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      chmod(name.c_str(), 0700);
      empty_directory(name);
      rmdir(name.c_str());
    } else {
      unlink(name.c_str());
    }
  }
}

}  // namespace

void enter_scratch_directory() {
  static std::string scratch;
  if (scratch.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") + "/nimotak-fuzz-XXXXXX";
    require(mkdtemp(pattern.data()) != nullptr, "the scratch directory can be made");
    scratch = pattern;
    require(chdir(scratch.c_str()) == 0, "the scratch directory can be entered");
    // The directory goes with the process.
    std::atexit([] {
      empty_directory(scratch);
      rmdir(scratch.c_str());
    });
  }
  empty_directory(scratch);
}

}  // namespace fuzz
