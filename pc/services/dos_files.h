// DOS files in the current directory: 8.3 names, created in upper case and
// opened whatever their letter case; text mode, which here translates no
// byte; the 32-bit size of an open file; the wildcard directory search.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pc {

// An open file; nullptr stands for a failed open.
struct DosFile;

// Opens a file of the current directory for reading: the name as given,
// else the first in name order that equals it but for letter case. nullptr
// when the name is no plain 8.3 name, or there is no ordinary file of that
// name (a link, a folder, a device or a FIFO is none, and is never waited
// for).
DosFile* dos_open_read(const char* name);

// Opens a file of the current directory for writing. What is written goes
// to a hidden temporary file beside it, which dos_close puts in place of
// the name in one step: the name holds either its old content or the whole
// new one, never a part. A new name is created in upper case; an existing
// file of that name in any letter case is replaced. nullptr when the name is
// no plain 8.3 name, names something other than an ordinary file, a
// read-only file (no write permission for anyone, whoever writes) or a file
// this process may not write, or when the temporary file cannot be made.
DosFile* dos_open_write(const char* name);

// The size of the open file as a 32-bit number; a larger file gives
// 0xFFFFFFFF.
uint32_t dos_file_size(DosFile* file);

// Reads bytes into buffer up to and including a line feed, up to the end of
// the file or until size - 1 bytes; always terminates the buffer. False
// when nothing could be read.
bool dos_read_line(DosFile* file, char* buffer, int size);

// Writes the bytes of text up to its terminating zero. False when not all
// of them could be written (a full disk, a file-size limit).
bool dos_write_string(DosFile* file, const char* text);

// Closes the file. For a file opened for writing, the new content is
// flushed to disk and put in place of the name; false when any write or
// this step failed, and then the name keeps its old content and no
// temporary file is left.
bool dos_close(DosFile* file);

// The directory search: ordinary files of the current directory whose
// 8.3 names match a pattern such as "*.LES" in any letter case, in name
// order, named in upper case. Hidden files (a leading dot), directories and
// names that are no 8.3 name are never found. The directory is read once,
// whatever its size; that reading also removes the temporaries that dead
// saves left (dos_temporaries.h).
struct DosMatch {
  std::string name;   // upper case
  std::string entry;  // the directory entry, in its own letter case
};
struct DosFind {
  char name[13] = {0};  // the name found, upper case
  std::vector<DosMatch> matches;
  size_t next = 0;
};

// The first match, or false when there is none.
bool dos_find_first(const char* pattern, DosFind& find);
// The next match, or false when there are no more.
bool dos_find_next(DosFind& find);

// Opens the file of the match last found for reading, as dos_open_read
// would open its name but without looking for it again: nullptr when it is
// no longer an ordinary file.
DosFile* dos_open_found(const DosFind& find);

}  // namespace pc
