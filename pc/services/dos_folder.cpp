#include "pc/services/dos_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace pc {

// A new file needs write and search permission on the directory, for the
// process as it runs (its effective user), and a file system that is not
// mounted read-only.
std::string dos_folder_write_refusal() {
  if (faccessat(AT_FDCWD, ".", W_OK | X_OK, AT_EACCESS) == 0) return "";
  return std::strerror(errno);
}

std::string dos_folder_path() {
  char path[PATH_MAX] = {0};
  if (getcwd(path, sizeof path) == nullptr) return "";
  return path;
}

}  // namespace pc
