// The hidden files a save writes its new content to before one rename puts
// it in place: their names, and the removal of those a dead save left.
//
// Every such name carries the mark ".nimotak-save-" and the writer's pid,
// so that the removal can tell them from anything else in a folder (another
// program's backups, a learner's hidden files), which it never touches.
#pragma once

#include <sys/types.h>

#include <string>

namespace pc {

// ".NAME.LES.nimotak-save-<pid>-<attempt>": the name a save's unnamed file
// gets just before its rename.
std::string temporary_name(const std::string& target, pid_t pid, int attempt);

// ".NAME.LES.nimotak-save-<pid>-XXXXXX": the pattern for mkostemp where the
// file system has no unnamed files.
std::string temporary_pattern(const std::string& target, pid_t pid);

// Removes the named entry of the current directory when it is a save's
// temporary left behind: an ordinary file named by either form above (a
// DOS name inside) whose writer is gone (a pid no process has) or which is
// older than a minute. True when the name is of that form, removed or not.
bool remove_if_dead_temporary(const char* name);

// remove_if_dead_temporary for every entry of the current directory.
void remove_dead_temporaries();

}  // namespace pc
