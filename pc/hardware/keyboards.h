// The keyboards a machine can have: the UK 102-key keyboard (ISO), which a
// fresh machine has, and the US 101-key keyboard (ANSI). The hardware side
// (the display or the harness) says which one the machine has; every
// program of the chain reads it there.
#pragma once

#include <cstdint>

namespace pc {

enum KeyboardLayout : uint32_t { KEYBOARD_UK = 0, KEYBOARD_US = 1 };
constexpr int KEYBOARD_LAYOUT_COUNT = 2;

// The environment variable by which the launcher hands its choice ("uk"
// or "us") to the display.
constexpr const char* KEYBOARD_VARIABLE = "NIMOTAK_LAYOUT";

// "uk" or "us".
const char* keyboard_layout_name(KeyboardLayout layout);
// The keyboard of a name, "uk" or "us"; false for anything else.
bool keyboard_layout_named(const char* name, KeyboardLayout& layout);
// A value read from the machine: one that names no keyboard is the UK one.
KeyboardLayout known_keyboard_layout(uint32_t value);

}  // namespace pc
