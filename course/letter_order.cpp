#include "course/letter_order.h"

namespace course {

namespace {
// One order per keyboard, indexed by pc::KeyboardLayout.
constexpr const char* LETTER_ORDERS[pc::KEYBOARD_LAYOUT_COUNT] = {
    "asdfjklerintoucpmghbywvkxqz",
    "asdfjklerintoucpmghbywvkxqz",
};
}  // namespace

const char* letter_order(pc::KeyboardLayout layout) { return LETTER_ORDERS[pc::known_keyboard_layout(layout)]; }

}  // namespace course
