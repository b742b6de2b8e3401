// Key names of the harness script: a name becomes the physical key it
// stands for, and a typed character becomes the unshifted key that gives it.
#pragma once

#include <string>

#include "pc/hardware/keyboard_hardware.h"

namespace pc {
namespace harness {

// The key called name ("a", "enter", "up", "kp_slash", ...); false when
// there is no key of that name.
bool find_key(const std::string& name, ScanKey& key);

// The key whose unshifted character is ch on the UK layout: letters a-z,
// digits, space and ` - = [ ] ; ' # \ , . /. False for any other character.
bool find_typed_key(char ch, ScanKey& key);

}  // namespace harness
}  // namespace pc
