#include "shared/name_tables.h"

#include <cstdio>

char colour_names[16][NAME_SLOT_BYTES] = {};
char key_rows[5][NAME_SLOT_BYTES] = {};

namespace {

const char* const colour_name_texts[16] = {
    "black",     "blue",       "green",       "cyan",       "red",       "magenta",       "brown",  "light grey",
    "dark grey", "light blue", "light green", "light cyan", "light red", "light magenta", "yellow", "white",
};

const char* const key_row_texts[5] = {
    "`1234567890-=",        "QWERTYUIOP[]", "ASDFGHJKL;'#", "\\ZXCVBNM,./",
    "\xAA!\"\x9C$%^&*()_+",  // the shifted number row in code page 437
};

}  // namespace

void fill_name_tables(char colours[16][NAME_SLOT_BYTES], char rows[5][NAME_SLOT_BYTES]) {
  for (int k = 0; k < 16; ++k) std::snprintf(colours[k], NAME_SLOT_BYTES, "%s", colour_name_texts[k]);
  for (int r = 0; r < 5; ++r) std::snprintf(rows[r], NAME_SLOT_BYTES, "%s", key_row_texts[r]);
}
