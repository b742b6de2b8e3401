// SDL scancodes (USB HID usage positions) to the PC keyboard's scan-code
// set 1: the physical key a window reports becomes the key the emulated
// keyboard sends. Kept apart from the window so that it can be tested alone.
#pragma once

#include <SDL_scancode.h>

#include <cstdint>

#include "pc/hardware/keyboard_hardware.h"

namespace pc {

// One row of the table: extended keys send 0xE0 before their code; a code of
// 0 marks a scancode that sends nothing.
struct SdlKeyRow {
  uint8_t extended;
  uint8_t code;
};

// The table, indexed by SDL_Scancode, up to SDL_SCANCODE_RGUI.
constexpr int SDL_KEY_ROWS = SDL_SCANCODE_RGUI + 1;
extern const SdlKeyRow sdl_key_rows[SDL_KEY_ROWS];

// The set-1 key of an SDL scancode; false when the key sends nothing.
bool sdl_scan_key(SDL_Scancode scancode, ScanKey& key);

}  // namespace pc
