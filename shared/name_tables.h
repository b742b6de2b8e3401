// The colour-name and key-row tables that later screens read.
#pragma once

constexpr int NAME_SLOT_BYTES = 64;

extern char colour_names[16][NAME_SLOT_BYTES];
extern char key_rows[5][NAME_SLOT_BYTES];

// Writes the English colour names into the first table and the labels of
// the keyboard rows into the second.
void fill_name_tables(char colours[16][NAME_SLOT_BYTES], char rows[5][NAME_SLOT_BYTES]);
