// The picture in the window: the page as last presented, scaled into the
// largest 4:3 frame of the window with black bars around it. Only the rows
// that changed since the last present are scaled and put.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace pc {

class Presenter {
 public:
  explicit Presenter(SDL_Window* window);

  // Takes the page as it is now and puts the rows that differ from the
  // picture shown (every row when the window's size changed).
  void present(const uint8_t* page);

  // Paints the picture shown again, whole (after an expose or a resize);
  // the page is not looked at.
  void repaint();

 private:
  // Scales page rows [first_row, end_row) of the picture into the window.
  void put_rows(int first_row, int end_row);

  SDL_Window* window_;
  std::vector<uint8_t> shown_;
  int painted_w_ = 0;  // the window surface's size at the last whole paint
  int painted_h_ = 0;
};

}  // namespace pc
