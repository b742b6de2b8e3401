#include "lesson/lacking_keys.h"

#include <cstdint>
#include <string>

#include "pc/graphics/bgi.h"
#include "pc/services/keyboard.h"
#include "progress/key_names.h"
#include "shared/keyboard_layouts.h"
#include "shared/prompt.h"
#include "shared/screen_frame.h"

namespace {

constexpr int TEXT_COLOUR = YELLOW;

void show_lacking_keys(const std::string& keys) {
  draw_frame();
  setcolor(TEXT_COLOUR);
  set_default_text_style();
  outtextxy(20, 50, ("This lesson has keys your keyboard lacks: " + keys).c_str());
  outtextxy(20, 65, "They are left out of this practice.");
  press_enter_prompt();
}

}  // namespace

void leave_out_lacking_keys(const LessonText lesson_text, LessonText practised) {
  const pc::KeyboardLayout layout = pc::keyboard_layout();
  std::string lacking;
  bool named[256] = {false};
  int n = 0;
  for (const char* p = lesson_text; *p != '\0'; ++p) {
    const uint8_t code = static_cast<uint8_t>(*p);
    if (!keyboard_lacks(layout, code)) {
      practised[n++] = *p;
    } else if (!named[code]) {
      named[code] = true;
      lacking += (lacking.empty() ? "" : " ") + key_name(code);
    }
  }
  practised[n] = '\0';
  if (!lacking.empty()) show_lacking_keys(lacking);
}
