// The hidden files a save writes its new content to before one rename puts
// it in place: their names, and the removal of those a dead save left.
#pragma once

#include <sys/types.h>

#include <string>

namespace pc {

// ".NAME.LES.<pid>.<attempt>": the name a save's unnamed file gets just
// before its rename.
std::string temporary_name(const std::string& target, pid_t pid, int attempt);

// ".NAME.LES.XXXXXX": the pattern for mkostemp where the file system has no
// unnamed files.
std::string temporary_pattern(const std::string& target);

// Removes, from the current directory, the ordinary files named by either
// pattern (a DOS name inside) whose writer is gone (a pid no process has)
// or which are older than a minute: what a save ended at the wrong moment
// left. Nothing else is touched.
void remove_dead_temporaries();

}  // namespace pc
