// The stroked faces are scaled so that the texts of every screen fit where
// the screens put them: the title in its bar, the title letters on their key
// caps, menu, introduction and instruction lines inside the screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "pc/fonts/font_text.h"
#include "tests/pc/font_test_plotters.h"

namespace {

using font_test::bytes;
using font_test::InkBox;

// Rule decides how a row of FITS is checked and what its two numbers a and b mean. ends_left_of
// uses only a, as an x limit, and those rows leave b at 0. fits_box uses a as the box width and b
// as its height, counted from the start x and from y 40. height_between uses a and b as the
// inclusive bounds of font_text_height and takes nothing from x.
enum class Rule {
  ends_left_of,    // a = x limit: ink and advance end left of it
  fits_box,        // a x b box from (x, y): ink, textwidth and textheight inside
  height_between,  // a <= textheight <= b
};

// A Fit is one text as a screen draws it, together with the rule and the numbers it must meet. The
// y is not stored: the test draws every text at y 40, so box rows give their rows relative to
// that.
struct Fit {
  Rule rule;
  // The face passed to the font functions: T or S in every row below.
  int font;
  // The size passed to the font functions: 2 and 4 for the triplex rows and 6 for every small-face
  // row.
  int size;
  // The left x where the screen starts the text. Rows that continue one line (the sound choice on
  // the menu, "on."/"off" after "turned") start at the x where the text before them must already
  // have ended.
  int x;
  int a;
  int b;
  const char* text;  // a format when word is set
  const char* word;  // the colour word for "%s"
};

// Returns the text as the screen shows it. Without a word the text is returned unchanged. With a
// word the text is a printf format holding one %s, so "will be highlighted in %s." with "green"
// gives "will be highlighted in green.". The 139 characters that fit in the buffer are more than
// any row needs, and snprintf keeps the result terminated.
std::string text_of(const Fit& fit) {
  if (fit.word == nullptr) return fit.text;
  char line[140] = {};
  std::snprintf(line, sizeof line, fit.text, fit.word);
  return line;
}

// gtest finds PrintTo by argument-dependent lookup, because Fit lives in this same namespace. It
// uses it to name a failing parameter, so a failure shows the expanded text and its x rather than
// a dump of the struct's bytes.
void PrintTo(const Fit& fit, std::ostream* os) { *os << "\"" << text_of(fit) << "\" at x " << fit.x; }

// The short names keep each row of FITS on one line: T and S pick the face, and ENDS, BOX and
// HEIGHT pick the rule.
constexpr int T = pc::FONT_TRIPLEX;
constexpr int S = pc::FONT_SMALL;
constexpr Rule ENDS = Rule::ends_left_of;
constexpr Rule BOX = Rule::fits_box;
constexpr Rule HEIGHT = Rule::height_between;
// The x limit that most lines must end left of: their ink must lie strictly left of it, and x plus
// the text width must be at most it. Rows that share their line with later text use a smaller
// limit instead. For example "8: Turn sound" from x 30 must end by 170, the x where the rest of
// that line is drawn.
constexpr int RIGHT_EDGE = 636;

// clang-format off
// rule    font size x    a           b   text                                                                word
const Fit FITS[] = {
    // Title bar, menu line spacing, title screen.
    {BOX,    T, 2, 205, 178,        24, "Zeruvudo Raduviv",                                                   nullptr},
    {HEIGHT, S, 6, 0,   9,          13, "H",                                                                  nullptr},
    {BOX,    T, 4, 115, 30,         36, "N",                                                                  nullptr},
    {BOX,    T, 4, 165, 30,         36, "I",                                                                  nullptr},
    {BOX,    T, 4, 215, 30,         36, "M",                                                                  nullptr},
    {BOX,    T, 4, 265, 30,         36, "O",                                                                  nullptr},
    {BOX,    T, 4, 365, 30,         36, "T",                                                                  nullptr},
    {BOX,    T, 4, 415, 30,         36, "A",                                                                  nullptr},
    {BOX,    T, 4, 465, 30,         36, "K",                                                                  nullptr},
    {ENDS,   T, 2, 125, RIGHT_EDGE, 0,  "A touch type training program.",                                     nullptr},
    {ENDS,   T, 2, 150, RIGHT_EDGE, 0,  "Beta Test version 95.6.",                                            nullptr},
    // Main menu.
    {ENDS,   S, 6, 32,  RIGHT_EDGE, 0,  "1: Practise using the Home Keys.",                                   nullptr},
    {ENDS,   S, 6, 30,  RIGHT_EDGE, 0,  "2: Practise using the keys above the Home Keys.",                    nullptr},
    {ENDS,   S, 6, 30,  RIGHT_EDGE, 0,  "3: Practise using the keys below the Home Keys.",                    nullptr},
    {ENDS,   S, 6, 30,  RIGHT_EDGE, 0,  "4: List the lesson contents.",                                       nullptr},
    {ENDS,   S, 6, 30,  RIGHT_EDGE, 0,  "5: Use your own lessons.",                                           nullptr},
    {ENDS,   S, 6, 30,  RIGHT_EDGE, 0,  "6: Create your own lesson key sequences.",                           nullptr},
    {ENDS,   S, 6, 30,  RIGHT_EDGE, 0,  "7: Read the instructions.",                                          nullptr},
    {ENDS,   S, 6, 30,  170,        0,  "8: Turn sound",                                                      nullptr},
    {ENDS,   S, 6, 170, RIGHT_EDGE, 0,  "off during touch typing. Currently turned on.",                      nullptr},
    {ENDS,   S, 6, 170, RIGHT_EDGE, 0,  "on during touch typing. Currently turned off.",                      nullptr},
    {ENDS,   S, 6, 30,  RIGHT_EDGE, 0,  "9: Exit the program.",                                               nullptr},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "Press the number that represents your menu selection.",              nullptr},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "Release the key.",                                                   nullptr},
    // Introduction, page 1.
    {ENDS,   S, 6, 35,  RIGHT_EDGE, 0,  "This program has been designed to help you learn touch",             nullptr},
    {ENDS,   S, 6, 35,  RIGHT_EDGE, 0,  "typing by asking you to press a series of keys. You will",           nullptr},
    {ENDS,   S, 6, 35,  RIGHT_EDGE, 0,  "be asked to keep your fingers on what are known as the",             nullptr},
    {ENDS,   S, 6, 35,  RIGHT_EDGE, 0,  "Home Keys as much as possible.  The Home Keys will be ",             nullptr},
    {ENDS,   S, 6, 35,  RIGHT_EDGE, 0,  "shown to you when you start.",                                       nullptr},
    {ENDS,   S, 6, 35,  RIGHT_EDGE, 0,  "The object of touch typing is to enable you to enter text",          nullptr},
    {ENDS,   S, 6, 35,  RIGHT_EDGE, 0,  "without having to look at the keyboard.  This will allow",          nullptr},
    {ENDS,   S, 6, 35,  RIGHT_EDGE, 0,  "you to read and enter text without stopping to see where",          nullptr},
    {ENDS,   S, 6, 35,  RIGHT_EDGE, 0,  "the keys are, increasing your speed and accuracy.",                  nullptr},
    {ENDS,   S, 6, 35,  RIGHT_EDGE, 0,  "So keep at it and don't give up.",                                   nullptr},
    // Introduction, page 2.
    {ENDS,   S, 6, 35,  RIGHT_EDGE, 0,  "A keyboard may be used for inputting data into the computer.",       nullptr},
    {ENDS,   S, 6, 35,  RIGHT_EDGE, 0,  "It is therefore termed as an input device and looks similar",        nullptr},
    {ENDS,   S, 6, 35,  RIGHT_EDGE, 0,  "to a conventional typewriter keyboard but has some additional",      nullptr},
    {ENDS,   S, 6, 35,  RIGHT_EDGE, 0,  "keys which relate to special functions.",                            nullptr},
    {ENDS,   S, 6, 35,  RIGHT_EDGE, 0,  "Text can be amended quickly using a computer keyboard. This",        nullptr},
    {ENDS,   S, 6, 35,  RIGHT_EDGE, 0,  "makes a computer ideal for word processing because incorrect",       nullptr},
    {ENDS,   S, 6, 35,  RIGHT_EDGE, 0,  "data may be edited until it is ready to be printed. Documents",      nullptr},
    {ENDS,   S, 6, 35,  RIGHT_EDGE, 0,  "may also be stored onto disc for updating at a later date.",         nullptr},
    {ENDS,   S, 6, 35,  RIGHT_EDGE, 0,  "Take the time to learn touch typing.  It will benefit you",          nullptr},
    {ENDS,   S, 6, 35,  RIGHT_EDGE, 0,  "by improving your typing speeds and accuracy.  Start slowly",        nullptr},
    {ENDS,   S, 6, 35,  RIGHT_EDGE, 0,  "and concentrate on accuracy, your speed will soon improve.",         nullptr},
    // Introduction, page 3.
    {ENDS,   S, 6, 35,  RIGHT_EDGE, 0,  "There are a number of different keyboards, for example some",       nullptr},
    {ENDS,   S, 6, 35,  RIGHT_EDGE, 0,  "older ones have 84 keys while more recent keyboards have",           nullptr},
    {ENDS,   S, 6, 35,  RIGHT_EDGE, 0,  "101 keys.  Some keyboards may have the keys set out in the",         nullptr},
    {ENDS,   S, 6, 35,  RIGHT_EDGE, 0,  "DVORAK layout but most will have the keys set out in the",           nullptr},
    {ENDS,   S, 6, 35,  RIGHT_EDGE, 0,  "QWERTY layout.",                                                     nullptr},
    {ENDS,   S, 6, 35,  RIGHT_EDGE, 0,  "The QWERTY layout was devised to slow down typing speeds",          nullptr},
    {ENDS,   S, 6, 35,  RIGHT_EDGE, 0,  "so that the impact heads of typewriters did not become",            nullptr},
    {ENDS,   S, 6, 35,  RIGHT_EDGE, 0,  "jammed.  Although, due to modern electronics, there is no",          nullptr},
    {ENDS,   S, 6, 35,  RIGHT_EDGE, 0,  "longer any need for the QWERTY layout it still is widely",           nullptr},
    {ENDS,   S, 6, 35,  RIGHT_EDGE, 0,  "used because of its widespread acceptance.  This program is",        nullptr},
    {ENDS,   S, 6, 35,  RIGHT_EDGE, 0,  "therefore devised for use with the 101 key QWERTY keyboard.",        nullptr},
    {ENDS,   S, 6, 35,  RIGHT_EDGE, 0,  "The number pad is not included so that the user may",                nullptr},
    {ENDS,   S, 6, 35,  RIGHT_EDGE, 0,  "concentrate on the character part of the keyboard.",                 nullptr},
    {ENDS,   S, 6, 35,  RIGHT_EDGE, 0,  "The more you practise the quicker you will learn.",                  nullptr},
    // Instructions, page 1.
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "Take the time to learn touch typing.  It will benefit you",          nullptr},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "by improving your typing speeds and accuracy. Start slowly",         nullptr},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "and concentrate on accuracy, your speed will soon improve.",         nullptr},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "The more you practise the quicker you will learn.",                  nullptr},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "Only move a finger from the Home Keys when you need to. Return",     nullptr},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "your finger back to the relevant Nimo Tak after pressing the",       nullptr},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "key required. After practise your fingers will get used to the",     nullptr},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "position of the keys and you will gradually be able to use the",     nullptr},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "keyboard without looking at the keys.",                              nullptr},
    // Instructions, page 2.
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "The Home Keys :- \"ASDFJKL;\" will be highlighted in",               nullptr},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "%s when the keyboard is displayed.  You should",                     "brown"},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "place the index finger of your right hand on the \"J\" key",         nullptr},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "and the equivalent finger of your left on the \"F\" key.",           nullptr},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "These two keys normally have a small raised bump on them",           nullptr},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "that allow you to feel these keys without looking.",                 nullptr},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "Your other fingers should then be placed on the matching Home",      nullptr},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "Keys with the little finger of your right hand on the \";\" key",    nullptr},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "and the little finger of your left hand on the \"A\" key. It is",    nullptr},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "important for your fingers to be positioned correctly on the",       nullptr},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "Home Keys. The correct keys will not be typed unless your",          nullptr},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "fingers are positioned correctly to start with.",                    nullptr},
    // Instructions, page 3.
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "During the lessons a drawing of a keyboard will be displayed",       nullptr},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "on the screen.  Rest your fingers lightly on the Home Keys",         nullptr},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "until the next lesson key requires typing.  Return your",            nullptr},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "finger back to the Nimo Tak afterwards.",                            nullptr},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "When learning the following actions will take place:-",              nullptr},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "If the next lesson character is a Nimo Tak then its",                nullptr},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "key will be highlighted in %s.", "light cyan"},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "This indicates the Nimo Tak that should be pressed.",                nullptr},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "If the next lesson character isn't a Nimo Tak then the key",         nullptr},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "will be highlighted in %s.", "light cyan"},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "This indicates the non Nimo Tak that should be pressed.",            nullptr},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "The finger that is recommended for use in pressing the",             nullptr},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "lesson key will have its Nimo Tak highlighted in %s.",               "yellow"},
    // Instructions, page 4.
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "When the correct key for the lesson character is pressed it",       nullptr},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "will be highlighted in %s.",                                         "green"},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "The character entered will be highlighted in %s under",              "green"},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "the relative lesson character and a beep will sound.",               nullptr},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "If the key pressed is not the lesson character then the key",        nullptr},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "pressed will be highlighted in %s.",                                 "red"},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "The character entered will be highlighted in %s under",              "red"},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "the relative lesson character and a lower note sound will be",       nullptr},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "made.",                                                              nullptr},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "The key press sounds may be turned on or off in the main menu.",     nullptr},
    {ENDS,   S, 6, 20,  330,        0,  "The key press sounds are turned",                                    nullptr},
    {ENDS,   S, 6, 335, RIGHT_EDGE, 0,  "on.",                                                                nullptr},
    {ENDS,   S, 6, 335, RIGHT_EDGE, 0,  "off",                                                                nullptr},
    // Instructions, page 5.
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "While you use this program you should not look at the",             nullptr},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "keyboard. Always try to concentrate on the lesson characters",      nullptr},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "that require typing.  Failing this refer to the displayed",         nullptr},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "keyboard on the screen.  Only look at the keyboard if you",          nullptr},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "have to.",                                                           nullptr},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "Take the time to learn touch typing.  It will benefit you",          nullptr},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "by improving your typing speeds and accuracy.  Start slowly",        nullptr},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "and concentrate on accuracy, your speed will soon improve.",         nullptr},
    // Wait notices.
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "Please wait for disk access.",                                       nullptr},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "Please wait the program is setting up the drawing of the",           nullptr},
    {ENDS,   S, 6, 20,  RIGHT_EDGE, 0,  "keyboard.",                                                          nullptr},
};
// clang-format on

class ScreenText : public testing::TestWithParam<Fit> {};

// The text is drawn at (x, 40) into an InkBox, which gathers the extent of the ink. Its advance
// width and the face height are then measured with the same font and size.
TEST_P(ScreenText, FitsWhereTheScreenPutsIt) {
  const Fit& fit = GetParam();
  // The expanded text is kept in a local, so the pointer given by bytes stays valid for both the
  // draw and the width.
  const std::string text = text_of(fit);
  // The value of y is arbitrary but fixed. Only the box rule depends on it, through its top and
  // bottom bounds.
  const int y = 40;
  InkBox ink;
  pc::font_draw_text(fit.font, fit.size, fit.x, y, bytes(text), text.size(), ink);
  const int width = pc::font_text_width(fit.font, fit.size, bytes(text), text.size());
  const int height = pc::font_text_height(fit.font, fit.size);
  // An empty box fails at once, since its bounds would mean nothing, and a text that draws nothing
  // cannot be said to fit.
  ASSERT_FALSE(ink.empty());
  switch (fit.rule) {
    // Both the ink and the advance must stay left of a. The last inked column must be below a, and
    // x plus the width may reach a but not pass it. So text drawn next at x + width may start
    // exactly at a.
    case Rule::ends_left_of:
      // ink.right is compared with LT, so it is read as the last column that holds ink, not the
      // one after it.
      EXPECT_LT(ink.right, fit.a);
      EXPECT_LE(fit.x + width, fit.a);
      break;
    // The box covers columns x to x + a - 1 and rows 40 to 40 + b - 1. For example the title
    // letter at x 115 with a 30 and b 36 may put ink in columns 115..144 and rows 40..75.
    case Rule::fits_box:
      EXPECT_GE(ink.left, fit.x);
      EXPECT_LT(ink.right, fit.x + fit.a);
      EXPECT_GE(ink.top, y);
      EXPECT_LT(ink.bottom, y + fit.b);
      // The measured width and height must also fit the box, and not only the ink, because a
      // screen lays out from the metrics even where a glyph's ink stops short of them.
      EXPECT_LE(width, fit.a);
      EXPECT_LE(height, fit.b);
      break;
    // Only the face height is checked here. The one such row asks that size 6 of the small face
    // gives a height from 9 to 13 for the menu line spacing. "H" is drawn only to meet the check
    // for non-empty ink.
    case Rule::height_between:
      EXPECT_GE(height, fit.a);
      EXPECT_LE(height, fit.b);
      break;
  }
}

// Creates one test per row of FITS, named by the row index. PrintTo turns a failing index into its
// text and x.
INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenText, testing::ValuesIn(FITS));

}  // namespace
