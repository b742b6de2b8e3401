// The frame every screen shares, with its red title bar, its fills, and
// text at a caller's cursor.
#pragma once

#include <cstdint>

void fill_screen(int colour);
void draw_frame();
void set_default_text_style();

// Formats text at (x, y) and moves y one line down; returns the number of
// characters written (at most 139: a longer text is cut).
int print_at(int16_t& x, int16_t& y, const char* format, ...) __attribute__((format(printf, 3, 4)));

void clear_lower_area(int16_t x0, int16_t y0);
