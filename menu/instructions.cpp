#include "menu/instructions.h"

#include "menu/page_text.h"
#include "pc/graphics/bgi.h"

namespace {

// clang-format off
const PageLine page_1[] = {
  // x   y    kind   text   colour (colour_word)   word (fixed_word)
  {20, 50,  LineKind::plain, "Take the time to learn touch typing.  It will benefit you", 0, nullptr},
  {20, 70,  LineKind::plain, "by improving your typing speeds and accuracy. Start slowly", 0, nullptr},
  {20, 90,  LineKind::plain, "and concentrate on accuracy, your speed will soon improve.", 0, nullptr},
  {20, 110, LineKind::plain, "The more you practise the quicker you will learn.", 0, nullptr},
  {20, 135, LineKind::plain, "Only move a finger from the Home Keys when you need to. Return", 0, nullptr},
  {20, 155, LineKind::plain, "your finger back to the relevant Nimo Tak after pressing the", 0, nullptr},
  {20, 175, LineKind::plain, "key required. After practise your fingers will get used to the", 0, nullptr},
  {20, 195, LineKind::plain, "position of the keys and you will gradually be able to use the", 0, nullptr},
  {20, 215, LineKind::plain, "keyboard without looking at the keys.", 0, nullptr},
};

const PageLine page_2[] = {
  // x   y    kind   text   colour (colour_word)   word (fixed_word)
  {20, 50,  LineKind::plain,       "The Home Keys :- \"ASDFJKL;\" will be highlighted in", 0, nullptr},
  {20, 70,  LineKind::colour_word, "%s when the keyboard is displayed.  You should", BROWN, nullptr},
  {20, 90,  LineKind::plain,       "place the index finger of your right hand on the \"J\" key", 0, nullptr},
  {20, 110, LineKind::plain,       "and the equivalent finger of your left on the \"F\" key.", 0, nullptr},
  {20, 130, LineKind::plain,       "These two keys normally have a small raised bump on them", 0, nullptr},
  {20, 150, LineKind::plain,       "that allow you to feel these keys without looking.", 0, nullptr},
  {20, 175, LineKind::plain,       "Your other fingers should then be placed on the matching Home", 0, nullptr},
  {20, 195, LineKind::plain,       "Keys with the little finger of your right hand on the \";\" key", 0, nullptr},
  {20, 215, LineKind::plain,       "and the little finger of your left hand on the \"A\" key. It is", 0, nullptr},
  {20, 235, LineKind::plain,       "important for your fingers to be positioned correctly on the", 0, nullptr},
  {20, 255, LineKind::plain,       "Home Keys. The correct keys will not be typed unless your", 0, nullptr},
  {20, 275, LineKind::plain,       "fingers are positioned correctly to start with.", 0, nullptr},
};

const PageLine page_3[] = {
  // x   y    kind   text   colour (colour_word)   word (fixed_word)
  {20, 50,  LineKind::plain,       "During the lessons a drawing of a keyboard will be displayed", 0, nullptr},
  {20, 70,  LineKind::plain,       "on the screen.  Rest your fingers lightly on the Home Keys", 0, nullptr},
  {20, 90,  LineKind::plain,       "until the next lesson key requires typing.  Return your", 0, nullptr},
  {20, 110, LineKind::plain,       "finger back to the Nimo Tak afterwards.", 0, nullptr},
  {20, 135, LineKind::plain,       "When learning the following actions will take place:-", 0, nullptr},
  {20, 155, LineKind::plain,       "If the next lesson character is a Nimo Tak then its", 0, nullptr},
  {20, 175, LineKind::colour_word, "key will be highlighted in %s.", LIGHTCYAN, nullptr},
  {20, 195, LineKind::plain,       "This indicates the Nimo Tak that should be pressed.", 0, nullptr},
  {20, 215, LineKind::plain,       "If the next lesson character isn't a Nimo Tak then the key", 0, nullptr},
  {20, 235, LineKind::colour_word, "will be highlighted in %s.", LIGHTCYAN, nullptr},
  {20, 255, LineKind::plain,       "This indicates the non Nimo Tak that should be pressed.", 0, nullptr},
  {20, 275, LineKind::plain,       "The finger that is recommended for use in pressing the", 0, nullptr},
  {20, 295, LineKind::colour_word, "lesson key will have its Nimo Tak highlighted in %s.", YELLOW, nullptr},
};

const PageLine page_4[] = {
  // x   y    kind   text   colour (colour_word)   word (fixed_word)
  {20,  55,  LineKind::plain,      "When the correct key for the lesson character is pressed it", 0, nullptr},
  {20,  75,  LineKind::fixed_word, "will be highlighted in %s.", 0, "green"},
  {20,  95,  LineKind::fixed_word, "The character entered will be highlighted in %s under", 0, "green"},
  {20,  115, LineKind::plain,      "the relative lesson character and a beep will sound.", 0, nullptr},
  {20,  135, LineKind::plain,      "If the key pressed is not the lesson character then the key", 0, nullptr},
  {20,  155, LineKind::fixed_word, "pressed will be highlighted in %s.", 0, "red"},
  {20,  175, LineKind::fixed_word, "The character entered will be highlighted in %s under", 0, "red"},
  {20,  195, LineKind::plain,      "the relative lesson character and a lower note sound will be", 0, nullptr},
  {20,  215, LineKind::plain,      "made.", 0, nullptr},
  {20,  235, LineKind::plain,      "The key press sounds may be turned on or off in the main menu.", 0, nullptr},
  {20,  265, LineKind::plain,      "The key press sounds are turned", 0, nullptr},
  {335, 265, LineKind::sound_word, nullptr, 0, nullptr},
};

const PageLine page_5[] = {
  // x   y    kind   text   colour (colour_word)   word (fixed_word)
  {20, 60,  LineKind::plain,        "While you use this program you should not look at the", 0, nullptr},
  {20, 80,  LineKind::plain,        "keyboard. Always try to concentrate on the lesson characters", 0, nullptr},
  {20, 100, LineKind::plain,        "that require typing.  Failing this refer to the displayed", 0, nullptr},
  {20, 120, LineKind::plain,        "keyboard on the screen.  Only look at the keyboard if you", 0, nullptr},
  {20, 140, LineKind::plain,        "have to.", 0, nullptr},
  {20, 170, LineKind::advice_lines, nullptr, 0, nullptr},
  {20, 255, LineKind::plain,        "The more you practise the quicker you will learn.", 0, nullptr},
};
// clang-format on

const Page instruction_pages[] = {page_of(page_1), page_of(page_2), page_of(page_3), page_of(page_4), page_of(page_5)};

}  // namespace

void show_instructions(int16_t sound_setting) { show_pages(instruction_pages, 5, sound_setting); }
