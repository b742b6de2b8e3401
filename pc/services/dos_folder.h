// The current directory as a whole: whether new files can be made in it,
// and its path, for a program that tells the learner where its files go.
#pragma once

#include <string>

namespace pc {

// Empty when this process may make new files in the current directory;
// otherwise the system's reason why not ("Permission denied", "Read-only
// file system").
std::string dos_folder_write_refusal();

// The current directory's full path; empty when the system cannot give it.
std::string dos_folder_path();

}  // namespace pc
