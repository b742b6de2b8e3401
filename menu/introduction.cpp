#include "menu/introduction.h"

#include "menu/page_text.h"

namespace {

constexpr int16_t X = 35;

// Each line at its paragraph's base y plus its own offset.
// clang-format off
const PageLine page_1[] = {
  // x  y (paragraph base + offset)  kind  text
  {X, 45 + 0,   LineKind::plain, "This program has been designed to help you learn touch", 0, nullptr},
  {X, 45 + 20,  LineKind::plain, "typing by asking you to press a series of keys. You will", 0, nullptr},
  {X, 45 + 40,  LineKind::plain, "be asked to keep your fingers on what are known as the", 0, nullptr},
  {X, 45 + 60,  LineKind::plain, "Home Keys as much as possible.  The Home Keys will be ", 0, nullptr},
  {X, 45 + 80,  LineKind::plain, "shown to you when you start.", 0, nullptr},
  {X, 155 + 0,  LineKind::plain, "The object of touch typing is to enable you to enter text", 0, nullptr},
  {X, 155 + 20, LineKind::plain, "without having to look at the keyboard.  This will allow", 0, nullptr},
  {X, 155 + 40, LineKind::plain, "you to read and enter text without stopping to see where", 0, nullptr},
  {X, 155 + 60, LineKind::plain, "the keys are, increasing your speed and accuracy.", 0, nullptr},
  {X, 155 + 90, LineKind::plain, "So keep at it and don't give up.", 0, nullptr},
};

const PageLine page_2[] = {
  // x  y (paragraph base + offset)  kind  text
  {X, 45 + 0,   LineKind::plain,        "A keyboard may be used for inputting data into the computer.", 0, nullptr},
  {X, 45 + 20,  LineKind::plain,        "It is therefore termed as an input device and looks similar", 0, nullptr},
  {X, 45 + 40,  LineKind::plain,        "to a conventional typewriter keyboard but has some additional", 0, nullptr},
  {X, 45 + 60,  LineKind::plain,        "keys which relate to special functions.", 0, nullptr},
  {X, 135 + 0,  LineKind::plain,        "Text can be amended quickly using a computer keyboard. This", 0, nullptr},
  {X, 135 + 20, LineKind::plain,        "makes a computer ideal for word processing because incorrect", 0, nullptr},
  {X, 135 + 40, LineKind::plain,        "data may be edited until it is ready to be printed. Documents", 0, nullptr},
  {X, 135 + 60, LineKind::plain,        "may also be stored onto disc for updating at a later date.", 0, nullptr},
  {X, 225,      LineKind::advice_lines, nullptr, 0, nullptr},
};

const PageLine page_3[] = {
  // x  y (paragraph base + offset)  kind  text
  {X, 45 + 0,    LineKind::plain, "There are a number of different keyboards, for example some", 0, nullptr},
  {X, 45 + 20,   LineKind::plain, "older ones have 84 keys while more recent keyboards have", 0, nullptr},
  {X, 45 + 40,   LineKind::plain, "101 keys.  Some keyboards may have the keys set out in the", 0, nullptr},
  {X, 45 + 60,   LineKind::plain, "DVORAK layout but most will have the keys set out in the", 0, nullptr},
  {X, 45 + 80,   LineKind::plain, "QWERTY layout.", 0, nullptr},
  {X, 145 + 0,   LineKind::plain, "The QWERTY layout was devised to slow down typing speeds", 0, nullptr},
  {X, 145 + 20,  LineKind::plain, "so that the impact heads of typewriters did not become", 0, nullptr},
  {X, 145 + 40,  LineKind::plain, "jammed.  Although, due to modern electronics, there is no", 0, nullptr},
  {X, 145 + 60,  LineKind::plain, "longer any need for the QWERTY layout it still is widely", 0, nullptr},
  {X, 145 + 80,  LineKind::plain, "used because of its widespread acceptance.  This program is", 0, nullptr},
  {X, 145 + 100, LineKind::plain, "therefore devised for use with the 101 key QWERTY keyboard.", 0, nullptr},
  {X, 145 + 120, LineKind::plain, "The number pad is not included so that the user may", 0, nullptr},
  {X, 145 + 140, LineKind::plain, "concentrate on the character part of the keyboard.", 0, nullptr},
  {X, 145 + 165, LineKind::plain, "The more you practise the quicker you will learn.", 0, nullptr},
};
// clang-format on

const Page introduction_pages[] = {page_of(page_1), page_of(page_2), page_of(page_3)};

}  // namespace

void show_introduction() { show_pages(introduction_pages, 3, 0); }
