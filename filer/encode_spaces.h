// A lesson text made fit for a command line: its spaces travel as 0xFF.
#pragma once

// A new 64-byte buffer holding the lesson text with every space replaced by
// the byte 0xFF, or nullptr when no buffer could be had. The buffer is
// never released: the hand-over that uses it ends the process.
char* encode_spaces(const char* lesson_text);
