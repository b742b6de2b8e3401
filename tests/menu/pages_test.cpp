// The title screen, the introduction pages of a fresh start and the
// instruction pages of entry 7, on the real nimotak.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "pc/graphics/bgi.h"
#include "shared/program_chain.h"
#include "tests/support/pc_run.h"
#include "tests/support/png_image.h"
#include "tests/support/screen_texts.h"

namespace {

using test_support::find_text;
using test_support::Json;
using test_support::PcRunResult;
using test_support::Png;
using test_support::read_png;
using test_support::run_pc;
using test_support::shows_text;
using test_support::WorkDir;

struct Line {
  int x;
  int y;
  std::string text;
};

const std::vector<Line> intro_1 = {
    {35, 45, "This program has been designed to help you learn touch"},
    {35, 65, "typing by asking you to press a series of keys. You will"},
    {35, 85, "be asked to keep your fingers on what are known as the"},
    {35, 105, "Home Keys as much as possible.  The Home Keys will be "},
    {35, 125, "shown to you when you start."},
    {35, 155, "The object of touch typing is to enable you to enter text"},
    {35, 175, "without having to look at the keyboard.  This will allow"},
    {35, 195, "you to read and enter text without stopping to see where"},
    {35, 215, "the keys are, increasing your speed and accuracy."},
    {35, 245, "So keep at it and don't give up."},
};
const std::vector<Line> intro_2 = {
    {35, 45, "A keyboard may be used for inputting data into the computer."},
    {35, 65, "It is therefore termed as an input device and looks similar"},
    {35, 85, "to a conventional typewriter keyboard but has some additional"},
    {35, 105, "keys which relate to special functions."},
    {35, 135, "Text can be amended quickly using a computer keyboard. This"},
    {35, 155, "makes a computer ideal for word processing because incorrect"},
    {35, 175, "data may be edited until it is ready to be printed. Documents"},
    {35, 195, "may also be stored onto disc for updating at a later date."},
    {35, 225, "Take the time to learn touch typing.  It will benefit you"},
    {35, 245, "by improving your typing speeds and accuracy.  Start slowly"},
    {35, 265, "and concentrate on accuracy, your speed will soon improve."},
};
const std::vector<Line> intro_3 = {
    {35, 45, "There are a number of different keyboards, for example some"},
    {35, 65, "older ones have 84 keys while more recent keyboards have"},
    {35, 85, "101 keys.  Some keyboards may have the keys set out in the"},
    {35, 105, "DVORAK layout but most will have the keys set out in the"},
    {35, 125, "QWERTY layout."},
    {35, 145, "The QWERTY layout was devised to slow down typing speeds"},
    {35, 165, "so that the impact heads of typewriters did not become"},
    {35, 185, "jammed.  Although, due to modern electronics, there is no"},
    {35, 205, "longer any need for the QWERTY layout it still is widely"},
    {35, 225, "used because of its widespread acceptance.  This program is"},
    {35, 245, "therefore devised for use with the 101 key QWERTY keyboard."},
    {35, 265, "The number pad is not included so that the user may"},
    {35, 285, "concentrate on the character part of the keyboard."},
    {35, 310, "The more you practise the quicker you will learn."},
};
const std::vector<Line> instructions_1 = {
    {20, 50, "Take the time to learn touch typing.  It will benefit you"},
    {20, 70, "by improving your typing speeds and accuracy. Start slowly"},
    {20, 90, "and concentrate on accuracy, your speed will soon improve."},
    {20, 110, "The more you practise the quicker you will learn."},
    {20, 135, "Only move a finger from the Home Keys when you need to. Return"},
    {20, 155, "your finger back to the relevant Nimo Tak after pressing the"},
    {20, 175, "key required. After practise your fingers will get used to the"},
    {20, 195, "position of the keys and you will gradually be able to use the"},
    {20, 215, "keyboard without looking at the keys."},
};
const std::vector<Line> instructions_2 = {
    {20, 50, "The Home Keys :- \"ASDFJKL;\" will be highlighted in"},
    {20, 70, "brown when the keyboard is displayed.  You should"},
    {20, 90, "place the index finger of your right hand on the \"J\" key"},
    {20, 110, "and the equivalent finger of your left on the \"F\" key."},
    {20, 130, "These two keys normally have a small raised bump on them"},
    {20, 150, "that allow you to feel these keys without looking."},
    {20, 175, "Your other fingers should then be placed on the matching Home"},
    {20, 195, "Keys with the little finger of your right hand on the \";\" key"},
    {20, 215, "and the little finger of your left hand on the \"A\" key. It is"},
    {20, 235, "important for your fingers to be positioned correctly on the"},
    {20, 255, "Home Keys. The correct keys will not be typed unless your"},
    {20, 275, "fingers are positioned correctly to start with."},
};
const std::vector<Line> instructions_3 = {
    {20, 50, "During the lessons a drawing of a keyboard will be displayed"},
    {20, 70, "on the screen.  Rest your fingers lightly on the Home Keys"},
    {20, 90, "until the next lesson key requires typing.  Return your"},
    {20, 110, "finger back to the Nimo Tak afterwards."},
    {20, 135, "When learning the following actions will take place:-"},
    {20, 155, "If the next lesson character is a Nimo Tak then its"},
    {20, 175, "key will be highlighted in light cyan."},
    {20, 195, "This indicates the Nimo Tak that should be pressed."},
    {20, 215, "If the next lesson character isn't a Nimo Tak then the key"},
    {20, 235, "will be highlighted in light cyan."},
    {20, 255, "This indicates the non Nimo Tak that should be pressed."},
    {20, 275, "The finger that is recommended for use in pressing the"},
    {20, 295, "lesson key will have its Nimo Tak highlighted in yellow."},
};
const std::vector<Line> instructions_4 = {
    {20, 55, "When the correct key for the lesson character is pressed it"},
    {20, 75, "will be highlighted in green."},
    {20, 95, "The character entered will be highlighted in green under"},
    {20, 115, "the relative lesson character and a beep will sound."},
    {20, 135, "If the key pressed is not the lesson character then the key"},
    {20, 155, "pressed will be highlighted in red."},
    {20, 175, "The character entered will be highlighted in red under"},
    {20, 195, "the relative lesson character and a lower note sound will be"},
    {20, 215, "made."},
    {20, 235, "The key press sounds may be turned on or off in the main menu."},
    {20, 265, "The key press sounds are turned"},
};
const std::vector<Line> instructions_5 = {
    {20, 60, "While you use this program you should not look at the"},
    {20, 80, "keyboard. Always try to concentrate on the lesson characters"},
    {20, 100, "that require typing.  Failing this refer to the displayed"},
    {20, 120, "keyboard on the screen.  Only look at the keyboard if you"},
    {20, 140, "have to."},
    {20, 170, "Take the time to learn touch typing.  It will benefit you"},
    {20, 190, "by improving your typing speeds and accuracy.  Start slowly"},
    {20, 210, "and concentrate on accuracy, your speed will soon improve."},
    {20, 255, "The more you practise the quicker you will learn."},
};

// Every line of a page in yellow, intact, and the Enter prompt; nothing
// else drawn in the page's area but the title bar.
void expect_page(const Json& shot, const std::vector<Line>& lines, const std::string& page) {
  for (const Line& l : lines) EXPECT_TRUE(shows_text(shot, l.text, l.x, l.y, YELLOW)) << page << ": " << l.text;
  EXPECT_TRUE(shows_text(shot, "Press the ENTER key.", 20, 335, YELLOW)) << page;
  size_t page_texts = 0;
  for (const Json& t : shot["texts"].items) {
    if (t["y"].integer() >= 40 && t["y"].integer() < 335) ++page_texts;
  }
  EXPECT_EQ(page_texts, lines.size()) << page;
}

std::vector<std::string> enters(int n, const std::string& first_shot) {
  std::vector<std::string> script;
  for (int i = 1; i <= n; ++i) {
    script.insert(script.end(), {"wait", "shot " + first_shot + std::to_string(i), "tap enter"});
  }
  return script;
}

TEST(Title, SevenGreenCapsLetterByLetterWithABellEach) {
  WorkDir dir;
  dir.add_program("nimotak");
  const auto start = std::chrono::steady_clock::now();
  const PcRunResult r = run_pc(dir, "nimotak", {}, {"wait", "shot title"});
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_EQ(r.exit_code, 0) << r.error_text;
  EXPECT_GE(seconds, 2.0);  // eight cells of 250 ms before the prompt
  EXPECT_EQ(r.report["stdout"].text, std::string(7, '\a'));
  EXPECT_EQ(r.report["bells"].integer(), 7);
  Png png;
  ASSERT_TRUE(read_png(r.shot_png("title"), png));
  for (int x = 100; x <= 450; x += 50) {
    if (x == 300) {
      EXPECT_EQ(png.at(x + 8, 58), BLUE);  // the blank fifth cell
      continue;
    }
    EXPECT_EQ(png.at(x + 8, 58), GREEN) << x;      // face
    EXPECT_EQ(png.at(x + 25, 52), WHITE) << x;     // top bevel, raised
    EXPECT_EQ(png.at(x + 2, 75), WHITE) << x;      // left bevel, raised
    EXPECT_EQ(png.at(x + 25, 98), DARKGRAY) << x;  // bottom bevel
  }
  const Json shot = r.shot("title");
  const std::string letters = "NIMOTAK";
  const int letter_x[] = {115, 165, 215, 265, 365, 415, 465};
  for (int i = 0; i < 7; ++i) {
    EXPECT_TRUE(shows_text(shot, std::string(1, letters[i]), letter_x[i], 58, BLACK)) << letters[i];
    const Json* t = find_text(shot, std::string(1, letters[i]));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ((*t)["size"].integer(), 4);
  }
  EXPECT_TRUE(shows_text(shot, "A touch type training program.", 125, 120, WHITE));
  EXPECT_TRUE(shows_text(shot, "Beta Test version 95.6.", 150, 200, WHITE));
  EXPECT_TRUE(shows_text(shot, "Press the ENTER key.", 20, 335, YELLOW));
}

TEST(Introduction, ThreePagesThenTheMenuTurnedOnlyByEnter) {
  WorkDir dir;
  dir.add_program("nimotak");
  std::vector<std::string> script = {"wait", "tap enter", "wait",        "tap a", "tap esc",   "tap 9",
                                     "wait", "shot kept", "press enter", "wait",  "shot held", "release enter"};
  const std::vector<std::string> pages = enters(2, "page");  // pages 2 and 3
  script.insert(script.end(), pages.begin(), pages.end());
  script.insert(script.end(), {"wait", "shot menu", "tap 9"});
  const PcRunResult r = run_pc(dir, "nimotak", {}, script);
  ASSERT_EQ(r.exit_code, 0) << r.error_text;
  expect_page(r.shot("kept"), intro_1, "1");
  EXPECT_TRUE(shows_text(r.shot("held"), "Release the key.", 20, 335, YELLOW));
  expect_page(r.shot("page1"), intro_2, "2");
  expect_page(r.shot("page2"), intro_3, "3");
  EXPECT_TRUE(shows_text(r.shot("menu"), "off during touch typing. Currently turned on.", 170, 155, YELLOW));
  EXPECT_EQ(r.report["exit_status"].integer(), 0);
}

TEST(Instructions, FivePagesWithTheSoundSettingThenTheSameMenu) {
  struct Case {
    std::string sound_text;
    std::string sound_word;
    std::string menu_line;
  };
  const Case cases[] = {{"1", "on.", "off during touch typing. Currently turned on."},
                        {"7", "on.", "off during touch typing. Currently turned on."},
                        {"0", "off", "on during touch typing. Currently turned off."}};
  for (const Case& c : cases) {
    WorkDir dir;
    dir.add_program("nimotak");
    std::vector<std::string> script = {"tap 7"};
    const std::vector<std::string> pages = enters(5, "page");
    script.insert(script.end(), pages.begin(), pages.end());
    script.insert(script.end(), {"wait", "shot menu", "tap 9"});
    const PcRunResult r = run_pc(dir, "nimotak", {SKIP_START, c.sound_text}, script);
    ASSERT_EQ(r.exit_code, 0) << r.error_text;
    expect_page(r.shot("page1"), instructions_1, "1");
    expect_page(r.shot("page2"), instructions_2, "2");
    expect_page(r.shot("page3"), instructions_3, "3");
    std::vector<Line> page_4 = instructions_4;
    page_4.push_back({335, 265, c.sound_word});
    expect_page(r.shot("page4"), page_4, "4 with sound " + c.sound_text);
    expect_page(r.shot("page5"), instructions_5, "5");
    EXPECT_TRUE(shows_text(r.shot("menu"), c.menu_line, 170, 155, YELLOW)) << c.sound_text;
    EXPECT_TRUE(r.report["handovers"].items.empty());
  }
}

}  // namespace
