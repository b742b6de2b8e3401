#include "shared/built_in_lessons.h"

// clang-format off
const BuiltInLesson built_in_lessons[BUILT_IN_LESSON_COUNT] = {
  // keys                                 title
  {"ASDFJKL;LKJHGFDSA;AA;LS;ALSKDJFHG",  "Practise using the Home Keys."},
  {"QWERUIPOERUEOWPYTQWOPOWPWPQRWIRYT",  "Practise using the keys above the Home Keys."},
  {"ZXCVNM,.BVCBX,Z.\\.\\,XBVM\\,MXNZ",  "Practise using the keys below the Home Keys."},
};
// clang-format on
