#include "pc/display/keyboard_choice.h"

namespace pc {

KeyboardLayout choose_keyboard(const char* chosen, SDL_Keycode bksl_key) {
  KeyboardLayout layout = KEYBOARD_UK;
  if (keyboard_layout_named(chosen, layout)) return layout;
  return bksl_key == SDLK_BACKSLASH ? KEYBOARD_US : KEYBOARD_UK;
}

}  // namespace pc
