// Drawing the keyboard and lighting its keys, from the table of the
// machine's keyboard.
#include "keyboard/on_screen_keyboard.h"

#include "pc/graphics/bgi.h"
#include "pc/services/keyboard.h"
#include "shared/key_cap.h"
#include "shared/screen_frame.h"

namespace {

// A key's caps, its label on the first, then its legends in black.
void draw_key(int16_t x0, int16_t y0, const LayoutKey& key, int face_colour, int16_t pressed) {
  for (int c = 0; c < key.cap_count; ++c) {
    const CapPlace& p = key.caps[c];
    draw_key_cap(static_cast<int16_t>(x0 + p.x), static_cast<int16_t>(y0 + p.y), p.width, p.height, face_colour,
                 c == 0 ? key.label : 0, pressed);
  }
  setcolor(BLACK);
  for (const KeyLegend& l : key.legends) {
    if (l.text == nullptr) break;
    outtextxy(x0 + key.caps[0].x + l.dx, y0 + key.caps[0].y + l.dy, l.text);
  }
}

const std::vector<LayoutKey>& machine_keys() { return keyboard_keys(pc::keyboard_layout()); }

bool on_picture(const LayoutKey& key) { return key.cap_count > 0; }

}  // namespace

void draw_keyboard(int16_t x0, int16_t y0) {
  draw_frame();
  setfillstyle(SOLID_FILL, PANEL_COLOUR);
  bar(x0 + PANEL_LEFT, y0 + PANEL_TOP, x0 + PANEL_RIGHT, y0 + PANEL_BOTTOM);
  for (const LayoutKey& k : machine_keys()) {
    if (on_picture(k)) draw_key(x0, y0, k, k.idle_colour, 0);
  }
}

void highlight_key(int16_t x0, int16_t y0, uint8_t code, int face_colour, int16_t pressed) {
  for (const LayoutKey& k : machine_keys()) {
    if (on_picture(k) && k.code == code) draw_key(x0, y0, k, face_colour, pressed);
  }
}

void mark_key(int16_t x0, int16_t y0, uint8_t code) {
  for (const LayoutKey& k : machine_keys()) {
    // On the cap with the label: a key of two caps carries one mark.
    if (on_picture(k) && k.code == code) {
      mark_key_cap(static_cast<int16_t>(x0 + k.caps[0].x), static_cast<int16_t>(y0 + k.caps[0].y), k.caps[0].width);
    }
  }
}

int key_idle_colour(uint8_t code) {
  for (const LayoutKey& k : machine_keys()) {
    if (on_picture(k) && k.code == code) return k.idle_colour;
  }
  return CHARACTER_KEY_COLOUR;
}

int key_caps(uint8_t code, CapPlace caps[MAX_CODE_CAPS]) {
  int count = 0;
  for (const LayoutKey& k : machine_keys()) {
    if (!on_picture(k) || k.code != code) continue;
    for (int c = 0; c < k.cap_count; ++c) caps[count++] = k.caps[c];
  }
  return count;
}
