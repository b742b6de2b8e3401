// Key names of the harness script: a name becomes the physical key it
// stands for on the machine's keyboard, and a typed character becomes the
// unshifted key that gives it.
#pragma once

#include <string>

#include "pc/hardware/keyboard_hardware.h"

namespace pc {
namespace harness {

// The key called name ("a", "enter", "up", "kp_slash", ...); false when
// the keyboard has no key of that name. On the US keyboard "backslash" is
// the key above Enter and there is no "hash".
bool find_key(const std::string& name, ScanKey& key, KeyboardLayout layout = KEYBOARD_UK);

// The key whose unshifted character is ch on the keyboard: letters a-z,
// digits, space and ` - = [ ] ; ' \ , . / (and # on the UK keyboard).
// False for any other character.
bool find_typed_key(char ch, ScanKey& key, KeyboardLayout layout = KEYBOARD_UK);

}  // namespace harness
}  // namespace pc
