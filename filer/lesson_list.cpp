#include "filer/lesson_list.h"

#include <cstdio>

#include "filer/lesson_file.h"
#include "filer/yes_no_question.h"
#include "pc/graphics/bgi.h"
#include "pc/services/dos_files.h"
#include "shared/prompt.h"
#include "shared/screen_frame.h"

namespace {

constexpr int MAX_ENTRIES = 18;

// Under an empty list: where lessons come from.
constexpr const char* COMPOSE_HINT = "Lessons you compose with entry 6 of the main menu are listed here.";

void begin_list_screen() {
  draw_frame();
  setcolor(YELLOW);
  set_default_text_style();
}

}  // namespace

void read_lesson_contents(int16_t x, int16_t y, const pc::DosFind& find, char buffer[CONTENTS_BYTES]) {
  for (;;) {
    pc::DosFile* file = pc::dos_open_found(find);
    if (file != nullptr) {
      pc::dos_read_line(file, buffer, CONTENTS_BYTES);
      pc::dos_close(file);
      return;
    }
    y = static_cast<int16_t>(y + 10);
    print_at(x, y, "Error :\"%s\" file could not be opened for reading from.", find.name);
    print_at(x, y, "%s", YES_NO_QUESTION);
    if (read_yes_no_char() == 'Y') return;
  }
}

void list_lesson_files() {
  pc::DosFind find;
  if (!pc::dos_find_first("*.LES", find)) {
    begin_list_screen();
    int16_t x = 20;
    int16_t y = 50;
    print_at(x, y, "No lesson files found.");
    print_at(x, y, "%s", COMPOSE_HINT);
    press_enter_prompt();
    return;
  }
  begin_list_screen();
  outtextxy(20, 50, "Filenames           Contents");
  int16_t n = 1;
  int16_t y = 70;
  do {
    char found_name[13] = {0};
    std::snprintf(found_name, sizeof found_name, "%s", find.name);
    // A file found but not to be opened is passed over like one of the
    // wrong size. It is opened as found, never looked for again: a folder
    // of many files is read once.
    pc::DosFile* file = pc::dos_open_found(find);
    if (file == nullptr) continue;
    if (pc::dos_file_size(file) == LESSON_FILE_BYTES) {
      // Cleared first: when the learner gives up reading the file, its
      // line shows no contents rather than another file's.
      char contents[CONTENTS_BYTES] = {0};
      read_lesson_contents(20, y, find, contents);
      int16_t x = 20;
      print_at(x, y, "%2d==>%-14s %s", n, found_name, contents);
      ++n;
    }
    pc::dos_close(file);
  } while (n <= MAX_ENTRIES && pc::dos_find_next(find));
  press_enter_prompt();
}
