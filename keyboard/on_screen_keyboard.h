// The picture of the keyboard's main block: key caps on a light grey panel,
// each key of a key code redrawn lit or idle while it is typed (the cached
// picture is in keyboard_strips.h). Its keys are those of the machine's
// keyboard (shared/keyboard_layouts.h). Every position is relative to the
// keyboard's origin (x0, y0).
#pragma once

#include <cstdint>

#include "shared/keyboard_layouts.h"

// The panel under the keys.
constexpr int PANEL_COLOUR = 7;
constexpr int16_t PANEL_LEFT = 10, PANEL_TOP = 45, PANEL_RIGHT = 615, PANEL_BOTTOM = 275;

// The frame, the panel and every key idle and raised, with all its texts,
// on the active page.
void draw_keyboard(int16_t x0, int16_t y0);

// Redraws the key or keys of a key code in face_colour, pressed or raised,
// with their texts; a code with no key on the picture draws nothing.
void highlight_key(int16_t x0, int16_t y0, uint8_t code, int face_colour, int16_t pressed);

// Puts the missed mark on the key or keys of a key code (on a key's first
// cap), over the key as it is drawn.
void mark_key(int16_t x0, int16_t y0, uint8_t code);

// The face colour a key code's key has when it is not lit.
int key_idle_colour(uint8_t code);

// The caps of a key code's key or keys (Ctrl and Alt have two keys, the UK
// Enter two caps), relative to the origin; returns how many, 0 for a code
// with no key on the picture.
constexpr int MAX_CODE_CAPS = 4;
int key_caps(uint8_t code, CapPlace caps[MAX_CODE_CAPS]);
