#include "filer/lesson_save.h"

#include <string>

#include "filer/lesson_list.h"
#include "filer/yes_no_question.h"
#include "pc/graphics/bgi.h"
#include "pc/services/dos_files.h"
#include "pc/services/dos_folder.h"
#include "shared/prompt.h"
#include "shared/screen_frame.h"

namespace {

// One string write of the lesson text; a failed write or close counts like
// a failed open. The name keeps its old lesson until the new one is whole.
bool write_lesson_file(const char* name, const char* lesson_text) {
  pc::DosFile* file = pc::dos_open_write(name);
  if (file == nullptr) return false;
  const bool written = pc::dos_write_string(file, lesson_text);
  return pc::dos_close(file) && written;
}

void show_save_question(const char* name, const char* lesson_text) {
  setfillstyle(SOLID_FILL, BLUE);
  bar(20, 260, 625, 380);
  int16_t x = 20;
  int16_t y = 260;
  print_at(x, y, "Error :file \"%s\" could not be opened for writing to.", name);
  y = static_cast<int16_t>(y + 5);
  print_at(x, y, "The filename should consist of at least one letter followed by up to");
  print_at(x, y, "seven letters or numbers.  No punctuation characters are allowed.");
  y = static_cast<int16_t>(y + 5);
  print_at(x, y, "The lesson characters are==>%s", lesson_text);
  y = static_cast<int16_t>(y + 5);
  print_at(x, y, "%s", YES_NO_QUESTION);
}

// A folder that takes no new file takes none under any name: the learner is
// told that, and why, and goes back with Enter rather than asked for
// another name.
void show_folder_refusal(const std::string& refusal, const char* lesson_text) {
  setfillstyle(SOLID_FILL, BLUE);
  bar(20, 260, 625, 380);
  int16_t x = 20;
  int16_t y = 260;
  print_at(x, y, "Error :the lessons folder cannot be written to: %s.", refusal.c_str());
  print_at(x, y, "Folder==>%s", pc::dos_folder_path().c_str());
  y = static_cast<int16_t>(y + 5);
  print_at(x, y, "The lesson characters are==>%s", lesson_text);
  y = static_cast<int16_t>(y + 5);
  print_at(x, y, "The lesson is not saved.");
  press_enter_prompt();
}

}  // namespace

bool name_new_lesson(char name[NAME_BYTES], const char* lesson_text) {
  list_lesson_files();
  outtextxy(20, 260, "Enter a filename, up to eight characters, for the lesson characters");
  outtextxy(20, 270, "displayed below. The extention \".LES\" will be added automatically.");
  int16_t x = 20;
  int16_t y = 285;
  print_at(x, y, "%s", lesson_text);
  return enter_lesson_name(name);
}

void save_lesson(char name[NAME_BYTES], const char* lesson_text) {
  if (!name_new_lesson(name, lesson_text)) return;
  while (!write_lesson_file(name, lesson_text)) {
    const std::string refusal = pc::dos_folder_write_refusal();
    if (!refusal.empty()) {
      show_folder_refusal(refusal, lesson_text);
      return;
    }
    show_save_question(name, lesson_text);
    if (read_yes_no_key() == 'Y' || !enter_lesson_name(name)) return;
  }
}
