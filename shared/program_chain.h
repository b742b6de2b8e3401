// The program chain: the launch token that nimotak hands kordex and lesson,
// and the hand-over that both programs use to start the next one.
#pragma once

// Five ASCII letters, the same in all three programs.
extern const char LAUNCH_TOKEN[6];

// Starts the program file by its bare name from the current directory, with
// args (the first one, standing for the program's own name, is "" and not
// passed on; the list passed on stops at its first empty argument). Returns
// only when the start failed.
void start_program(const char* file_name, const char* const args[]);
