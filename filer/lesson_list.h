// The list of lesson files with their contents: the list mode, and the
// first screen of both naming dialogs.
#pragma once

#include <cstdint>

#include "pc/services/dos_files.h"

constexpr int CONTENTS_BYTES = 64;

// The lesson files of exactly 33 bytes, at most 18, each with its first
// line; ends with the Enter prompt.
void list_lesson_files();

// Reads the first line of the file the search found last into buffer. When
// the file cannot be opened, says so below line y with the Yes/No question:
// "N" tries again, "Y" gives up and leaves buffer as it was.
void read_lesson_contents(int16_t x, int16_t y, const pc::DosFind& find, char buffer[CONTENTS_BYTES]);
