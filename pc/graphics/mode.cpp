// Start-up, modes and pages.
#include <cstdio>
#include <cstring>
#include <string>

#include "pc/fonts/image_check.h"
#include "pc/graphics/bgi.h"
#include "pc/graphics/state.h"
#include "pc/graphics/text_log.h"
#include "pc/services/video.h"

using pc::graphics;

namespace {

// Graphics mode on the machine, starting the display when the machine has
// none; a failure keeps the display's reason for grapherrormsg.
bool enter_mode(pc::GraphicsState& g) {
  std::string reason;
  // On failure, the display fills reason, which grapherrormsg appends to its message.
  if (pc::enter_graphics_mode(reason)) return true;
  g.failure_reason = reason;
  g.result = grNotDetected;
  return false;
}

}  // namespace

int registerbgidriver(const void* driver_image) {
  if (!pc::check_driver_image(driver_image)) {
    graphics().result = grInvalidDriver;
    return grInvalidDriver;
  }
  // Success returns the EGA driver number; failure also leaves grInvalidDriver for graphresult.
  graphics().driver_registered = true;
  return EGA;
}

int registerbgifont(const void* font_image) {
  const int font = pc::check_font_image(font_image);
  if (font == pc::IMAGE_DAMAGED) {
    graphics().result = grInvalidFont;
    return grInvalidFont;
  }
  // A sound image numbers its font 0..4, so this sets one bit per font. Registering the same font
  // again changes nothing.
  graphics().fonts_registered |= 1u << font;
  return font;
}

void initgraph(int* driver, int* mode, const char* /*driver_path*/) {
  pc::GraphicsState& g = graphics();
  // Without both pointers, nothing is changed except the result.
  if (driver == nullptr || mode == nullptr) {
    g.result = grError;
    return;
  }
  // The caller's variables are rewritten, so they show the driver and mode chosen.
  if (*driver == DETECT) {
    *driver = EGA;
    *mode = EGAHI;
  }
  // Only EGA with EGAHI is accepted; anything else fails before the display is touched.
  if (*driver != EGA || *mode != EGAHI) {
    g.result = grInvalidMode;
    return;
  }
  // enter_mode has already set the result, and initialised keeps its old value.
  if (!enter_mode(g)) return;
  g.initialised = true;
  g.result = grOk;
  // The defaults are reset only after the mode has been entered.
  pc::reset_graphics_defaults();
}

int graphresult() {
  // Reading clears the result, so a second call returns grOk.
  const int result = graphics().result;
  graphics().result = grOk;
  return result;
}

const char* grapherrormsg(int code) {
  // Every call writes this one static buffer, so the next call overwrites the text returned
  // before.
  static char message[256];
  const char* text = "Unknown graphics error";
  switch (code) {
    case grOk: text = "No error"; break;
    case grNoInitGraph: text = "Graphics not initialised (use initgraph)"; break;
    case grNotDetected: text = "Graphics hardware not detected"; break;
    case grInvalidDriver: text = "Invalid device driver image"; break;
    case grFontNotFound: text = "Font not registered"; break;
    case grInvalidMode: text = "Invalid graphics mode for the selected driver"; break;
    case grError: text = "Graphics error"; break;
    case grInvalidFont: text = "Invalid font image"; break;
    case grInvalidFontNum: text = "Invalid font number"; break;
    default: break;
  }
  // The display's reason is added only to the not-detected message, and only when one was kept.
  if (code == grNotDetected && !graphics().failure_reason.empty()) {
    std::snprintf(message, sizeof message, "%s (%s)", text, graphics().failure_reason.c_str());
  } else {
    std::snprintf(message, sizeof message, "%s", text);
  }
  return message;
}

void setgraphmode(int mode) {
  pc::GraphicsState& g = graphics();
  // setgraphmode needs a successful initgraph first; closegraph clears that state.
  if (!g.initialised) {
    g.result = grNoInitGraph;
    return;
  }
  if (mode != EGAHI) {
    g.result = grInvalidMode;
    return;
  }
  if (!enter_mode(g)) return;
  pc::reset_graphics_defaults();
}

// initialised stays set, so setgraphmode can return to graphics later.
void restorecrtmode() { pc::enter_text_mode(); }

void closegraph() {
  graphics().initialised = false;
  pc::enter_text_mode();
}

void setactivepage(int page) {
  if (page >= 0 && page < pc::PAGE_COUNT) graphics().active_page = page;
}

void setvisualpage(int page) {
  // A page number out of range is ignored.
  if (page >= 0 && page < pc::PAGE_COUNT) pc::machine().visual_page.store(static_cast<uint32_t>(page));
}

void cleardevice() {
  // The whole active page takes the background colour, the current position goes back to (0, 0),
  // and the clear is logged.
  std::memset(pc::active_pixels(), graphics().background, sizeof pc::active_pixels());
  graphics().x = 0;
  graphics().y = 0;
  pc::log_page_clear(graphics().active_page);
}

void setbkcolor(int colour) {
  // Only the colour is stored. Pixels already drawn keep their colours until a clear or an empty
  // fill paints with it.
  if (colour >= 0 && colour < 16) graphics().background = colour;
}
