// Which keyboard the machine of a display has: the launcher's choice when
// it made one, else the one the desktop's keymap tells, else the UK one.
#pragma once

#include <SDL_keycode.h>

#include "pc/hardware/keyboards.h"

namespace pc {

// chosen: the value of KEYBOARD_VARIABLE, nullptr when it is not set (a
// value that names no keyboard is no choice). bksl_key: what the desktop's
// keymap gives for the key X calls BKSL (SDL's BACKSLASH scancode), "\" on
// a US keymap and "#" on a UK one; any other key tells nothing.
KeyboardLayout choose_keyboard(const char* chosen, SDL_Keycode bksl_key);

}  // namespace pc
