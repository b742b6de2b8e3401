#include "course/letter_order.h"

namespace course {

namespace {
// Per keyboard (indexed by pc::KeyboardLayout): the Home Keys' seven, then
// the other letters by how often they occur in the keyboard's word list,
// most often first (tests/course check them against the word data). The two
// spellings differ only at the end: -ize and -ise give the US list more z.
constexpr const char* LETTER_ORDERS[pc::KEYBOARD_LAYOUT_COUNT] = {
    "asdfjkleinrtocgupmhbyvwxqz",  // UK
    "asdfjkleinrtocgupmhbyvwzxq",  // US
};
}  // namespace

const char* letter_order(pc::KeyboardLayout layout) { return LETTER_ORDERS[pc::known_keyboard_layout(layout)]; }

}  // namespace course
