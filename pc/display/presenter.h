// The picture in the window: the page as last presented, scaled into the
// largest 4:3 frame of the window with black bars around it. Only the rows
// that changed since the last show are scaled and put.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <vector>

namespace pc {

class Presenter {
 public:
  // Each frame put into the window moves frames_presented.
  Presenter(SDL_Window* window, std::atomic<uint32_t>& frames_presented);

  // Makes the hidden window's pixels ready before the first page comes: a
  // new window surface gets its memory only as it is first written, a few
  // milliseconds for a large window that would otherwise fall between the
  // first page and its picture.
  void prepare();

  // Takes the page as it is now into the picture; false, and the picture
  // kept, when the page is wholly black: that is what a graphics start-up
  // leaves, never a screen of a program.
  bool take(const uint8_t* page);

  // Puts the rows of the picture that changed since the last show (every
  // row when the window's size changed).
  void show();

  // Paints the picture shown again, whole (after an expose or a resize);
  // the page is not looked at.
  void repaint();

 private:
  // Scales page rows [first_row, end_row) of the picture into the window.
  void put_rows(int first_row, int end_row);

  SDL_Window* window_;
  std::atomic<uint32_t>& frames_presented_;
  std::vector<uint8_t> shown_;
  int changed_first_ = 0;  // rows [changed_first_, changed_end_) changed since the last show
  int changed_end_ = 0;
  int painted_w_ = 0;  // the window surface's size at the last whole paint
  int painted_h_ = 0;
};

}  // namespace pc
