// The yardstick for the display: a bare SDL2 window drawn the same light
// way (no accelerated framebuffer, straight into the window surface) at the
// same size, that paints itself once and again in another colour on every
// key. Ends when its window is closed.
#include <SDL.h>

#include <cstdlib>

namespace {

void paint(SDL_Window* window, Uint8 shade) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, shade, 0, 255 - shade));
  SDL_UpdateWindowSurface(window);
}

}  // namespace

int main(int argc, char** argv) {
  const int w = argc > 1 ? std::atoi(argv[1]) : 1280;
  const int h = argc > 2 ? std::atoi(argv[2]) : 960;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
  if (window == nullptr) return 1;
  Uint8 shade = 0;
  paint(window, shade);
  SDL_Event event;
  while (SDL_WaitEvent(&event)) {
    if (event.type == SDL_QUIT) break;
    if (event.type == SDL_KEYDOWN) paint(window, shade = static_cast<Uint8>(shade + 85));
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) paint(window, shade);
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
