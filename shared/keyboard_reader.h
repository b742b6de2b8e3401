// Keys read by scan code straight from the keyboard controller, so that keys
// without a character (Shift, Ctrl, Alt, Caps Lock, Esc, F-keys) count too;
// each key gives its code on the machine's keyboard (keyboard_layouts.h).
#pragma once

#include <cstdint>

#include "shared/key_codes.h"

// Blocks until the last keyboard byte is a key press; returns its key code.
// A key still held down is returned again at once.
uint16_t read_key();

// Blocks until a key goes down; returns its key code. A key counts once for
// each press: a key still held down, and the make codes the keyboard repeats
// while it is held (typematic), give nothing until it has been released.
uint16_t read_key_press();

// The key code of a make code (bit 7 clear), or -1 for a code that has no
// key on the machine's keyboard (Num Lock, Scroll Lock and codes no key
// sends).
int key_code_of(uint8_t make_code);

// Blocks until the last keyboard byte is a release code.
void wait_key_release();

// 1 when bit 7 of the keyboard byte is set, else 0.
int is_release_code(uint8_t byte);
