#include "pc/display/presenter.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>

#include "pc/display/frame.h"
#include "pc/hardware/ega_palette.h"
#include "pc/hardware/machine.h"

namespace pc {

Presenter::Presenter(SDL_Window* window, std::atomic<uint32_t>& frames_presented)
    : window_(window), frames_presented_(frames_presented), shown_(static_cast<size_t>(PAGE_WIDTH) * PAGE_HEIGHT, 0) {}

bool Presenter::take(const uint8_t* page) {
  if (start_up_black(page)) return false;
  int first = 0;
  while (first < PAGE_HEIGHT && std::memcmp(&shown_[static_cast<size_t>(first) * PAGE_WIDTH],
                                            page + static_cast<size_t>(first) * PAGE_WIDTH, PAGE_WIDTH) == 0) {
    ++first;
  }
  int end = PAGE_HEIGHT;
  while (end > first && std::memcmp(&shown_[static_cast<size_t>(end - 1) * PAGE_WIDTH],
                                    page + static_cast<size_t>(end - 1) * PAGE_WIDTH, PAGE_WIDTH) == 0) {
    --end;
  }
  const size_t at = static_cast<size_t>(first) * PAGE_WIDTH;
  std::memcpy(&shown_[at], page + at, static_cast<size_t>(end - first) * PAGE_WIDTH);
  if (end > first) {
    changed_first_ = changed_end_ > changed_first_ ? std::min(changed_first_, first) : first;
    changed_end_ = std::max(changed_end_, end);
  }
  return true;
}

void Presenter::prepare() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  // The kernel maps the pages writable in one go where it can (a shared
  // memory surface is page-aligned); else they are written black.
  if (madvise(surface->pixels, static_cast<size_t>(surface->pitch) * static_cast<size_t>(surface->h),
              MADV_POPULATE_WRITE) == 0)
    return;
  SDL_FillRect(surface, nullptr, 0);
}

void Presenter::show() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  if (surface->w != painted_w_ || surface->h != painted_h_) {
    repaint();
  } else if (changed_end_ > changed_first_) {
    put_rows(changed_first_, changed_end_);
  }
  changed_first_ = 0;
  changed_end_ = 0;
}

void Presenter::repaint() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  const FrameRect r = fit_frame(surface->w, surface->h);
  const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
  const SDL_Rect bars[4] = {
      {0, 0, surface->w, r.y},
      {0, r.y + r.h, surface->w, surface->h - r.y - r.h},
      {0, r.y, r.x, r.h},
      {r.x + r.w, r.y, surface->w - r.x - r.w, r.h},
  };
  for (const SDL_Rect& bar : bars) {
    if (bar.w > 0 && bar.h > 0) SDL_FillRect(surface, &bar, black);
  }
  painted_w_ = surface->w;
  painted_h_ = surface->h;
  put_rows(0, PAGE_HEIGHT);
}

void Presenter::put_rows(int first_row, int end_row) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  const FrameRect r = fit_frame(surface->w, surface->h);
  if (r.w <= 0 || r.h <= 0) return;
  int first_y = 0;
  int end_y = r.h;
  const bool whole = first_row == 0 && end_row == PAGE_HEIGHT;
  if (!whole) frame_rows_of(first_row, end_row, r.h, first_y, end_y);
  const Uint32 format = surface->format->format;
  if ((format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) && !SDL_MUSTLOCK(surface)) {
    // The usual case: straight into the window's pixels.
    const int pitch = surface->pitch / 4;
    uint32_t* origin = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                   static_cast<size_t>(r.y) * surface->pitch) +
                       r.x;
    scale_page_rows(shown_.data(), EGA_PALETTE, r.w, r.h, origin, pitch, first_y, end_y);
    if (format == SDL_PIXELFORMAT_ARGB8888) {
      for (int y = first_y; y < end_y; ++y) {
        uint32_t* row = origin + static_cast<size_t>(y) * pitch;
        for (int x = 0; x < r.w; ++x) row[x] |= 0xFF000000u;
      }
    }
  } else {
    // Any other format: the whole frame through a picture of our own that
    // SDL converts.
    std::vector<uint32_t> pixels;
    scale_page(shown_.data(), EGA_PALETTE, r.w, r.h, pixels);
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), r.w, r.h, 32, r.w * 4, SDL_PIXELFORMAT_RGB888);
    if (picture != nullptr) {
      SDL_Rect where{r.x, r.y, r.w, r.h};
      SDL_BlitSurface(picture, nullptr, surface, &where);
      SDL_FreeSurface(picture);
    }
    first_y = 0;
    end_y = r.h;
  }
  if (whole) {
    SDL_UpdateWindowSurface(window_);
  } else {
    const SDL_Rect band{r.x, r.y + first_y, r.w, end_y - first_y};
    SDL_UpdateWindowSurfaceRects(window_, &band, 1);
  }
  frames_presented_.fetch_add(1);
}

}  // namespace pc
