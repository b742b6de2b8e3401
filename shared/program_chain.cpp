#include "shared/program_chain.h"

#include "pc/services/dos.h"

const char LAUNCH_TOKEN[6] = "NTKZR";

void start_program(const char* file_name, const char* const args[]) { pc::hand_over(file_name, args); }
