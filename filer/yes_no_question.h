// The Yes/No question of the file dialogs: "Y" gives up, "N" tries again.
#pragma once

extern const char* const YES_NO_QUESTION;

// Characters from the keyboard (DOS input, no echo), upper-cased, until one
// is 'Y' or 'N'; returns it. Every other character is ignored.
char read_yes_no_char();

// The same by key code (the scan-code reader).
char read_yes_no_key();
