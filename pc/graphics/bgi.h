// BGI-style graphics on the machine's EGA pages: 640x350, 16 colours, two
// pages. Drawing goes to the active page and is clipped at the screen's
// edges; coordinates are 16-bit values as on the PC.
#pragma once

#include "pc/fonts/font_images.h"

// Drivers and modes.
constexpr int DETECT = 0;
constexpr int EGA = 3;
constexpr int EGAHI = 1;

// Result codes of graphresult().
constexpr int grOk = 0;
constexpr int grNoInitGraph = -1;
constexpr int grNotDetected = -2;
constexpr int grInvalidDriver = -4;
constexpr int grFontNotFound = -8;
constexpr int grInvalidMode = -10;
constexpr int grError = -11;
constexpr int grInvalidFont = -13;
constexpr int grInvalidFontNum = -14;

// Fonts, directions, fill patterns and put operations.
constexpr int DEFAULT_FONT = 0;
constexpr int TRIPLEX_FONT = 1;
constexpr int SMALL_FONT = 2;
constexpr int SANS_SERIF_FONT = 3;
constexpr int GOTHIC_FONT = 4;
constexpr int HORIZ_DIR = 0;
constexpr int EMPTY_FILL = 0;
constexpr int SOLID_FILL = 1;
constexpr int COPY_PUT = 0;

// The 16 colours of the EGA's default palette, by the graphics library's
// names: a colour is its index, 0 to 15.
constexpr int BLACK = 0;
constexpr int BLUE = 1;
constexpr int GREEN = 2;
constexpr int CYAN = 3;
constexpr int RED = 4;
constexpr int MAGENTA = 5;
constexpr int BROWN = 6;
constexpr int LIGHTGRAY = 7;
constexpr int DARKGRAY = 8;
constexpr int LIGHTBLUE = 9;
constexpr int LIGHTGREEN = 10;
constexpr int LIGHTCYAN = 11;
constexpr int LIGHTRED = 12;
constexpr int LIGHTMAGENTA = 13;
constexpr int YELLOW = 14;
constexpr int WHITE = 15;

// Start-up and modes.
int registerbgidriver(const void* driver_image);
int registerbgifont(const void* font_image);
void initgraph(int* driver, int* mode, const char* driver_path);
int graphresult();
const char* grapherrormsg(int code);
void setgraphmode(int mode);
void restorecrtmode();
void closegraph();

// Pages.
void setactivepage(int page);
void setvisualpage(int page);
void cleardevice();
void setbkcolor(int colour);

// Colours, fills and line work.
void setcolor(int colour);
int getcolor();
void setfillstyle(int pattern, int colour);
void bar(int left, int top, int right, int bottom);
void rectangle(int left, int top, int right, int bottom);
void line(int x0, int y0, int x1, int y1);
void moveto(int x, int y);
void lineto(int x, int y);
void floodfill(int x, int y, int border);
void putpixel(int x, int y, int colour);
unsigned getpixel(int x, int y);

// Text.
void settextstyle(int font, int direction, int size);
void outtextxy(int x, int y, const char* text);
int textwidth(const char* text);
int textheight(const char* text);

// Images: a rectangle of the active page copied out and back.
unsigned imagesize(int left, int top, int right, int bottom);
void getimage(int left, int top, int right, int bottom, void* buffer);
void putimage(int left, int top, const void* buffer, int op);
