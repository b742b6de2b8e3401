// What the kit needs to know of the program it is built into: each program
// defines kit_program once.
#pragma once

struct KitProgram {
  const char* source_name;  // "menu" or "filer", named in start-up errors
  int first_error_line;     // line named for the driver; each font 7 lines on
  int title_top;            // y of the red title bar
  bool switches_caps_lock;  // kordex forces Caps Lock on and off
};

extern const KitProgram kit_program;
