// The picture of a video page in the window: the largest rectangle of the
// EGA monitor's 4:3 shape that fits, and the page scaled into it.
#pragma once

#include <cstdint>
#include <vector>

namespace pc {

struct FrameRect {
  int x;
  int y;
  int w;
  int h;
};

// The largest 4:3 rectangle inside a window of w × h, centred.
FrameRect fit_frame(int window_w, int window_h);

// Scales a page of 640 × 350 colour indices (indices taken modulo 16) into
// out, w × h pixels of 0x00RRGGBB, row after row. Each page pixel becomes a
// block of whole window pixels; a window pixel that straddles two page
// pixels gets the mix of both by area, so the picture stays sharp at any
// size. When the frame is smaller than the page, the nearest pixel is used.
// out holds rows of `pitch` pixels (pitch >= w); only the first w of each
// row are written.
void scale_page(const uint8_t* page, const uint32_t palette[16], int w, int h, uint32_t* out, int pitch);
void scale_page(const uint8_t* page, const uint32_t palette[16], int w, int h, std::vector<uint32_t>& out);
// The same for output rows first_y to end_y - 1 only (out is still row 0).
void scale_page_rows(const uint8_t* page, const uint32_t palette[16], int w, int h, uint32_t* out, int pitch,
                     int first_y, int end_y);

// The output rows [first_y, end_y) of a frame h rows high that page rows
// [first_row, end_row) reach.
void frame_rows_of(int first_row, int end_row, int h, int& first_y, int& end_y);

}  // namespace pc
