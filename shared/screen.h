// Graphics start-up and the pieces every screen shares: the frame with its
// red title bar, text at a caller's cursor, the Enter prompt, the wait
// notices, and the Caps Lock switch of kordex.
#pragma once

#include <cstdint>

// Registers the linked-in driver and fonts and enters EGA 640x350, or ends
// the program with its message and exit status 1.
void start_graphics();

void fill_screen(int colour);
void draw_frame();
void set_default_text_style();

// Formats text at (x, y) and moves y one line down; returns the number of
// characters written (at most 139: a longer text is cut).
int print_at(int16_t& x, int16_t& y, const char* format, ...) __attribute__((format(printf, 3, 4)));

void press_enter_prompt();
void show_disk_wait();
void show_drawing_wait();
void clear_lower_area(int16_t x0, int16_t y0);

void console_beep();
// A 1 ms tone at 50000 Hz: the speaker's click as a program starts its work.
void speaker_click();
void caps_lock_on();
void caps_lock_off();
