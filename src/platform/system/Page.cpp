// The page's touch buttons and the game's messages to the page.
#include "platform/system/Page.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/devices/Devices.h"

namespace {

int touchButtons = 0;
std::string pageStageCode;
double pictureScale = 0;

}  // namespace

// A script stands in for the touch buttons until it has run out; then a finger plays on (the page's own tests make
// and clear a stage by script and go on by touch).
int ReadTouchButtons() { return InputScriptActive() && !InputScriptRunOut() ? 0 : touchButtons; }

void HoldTouchButtons(int buttons) { touchButtons = buttons; }

std::string TakePageStageCode() {
  std::string code;
  code.swap(pageStageCode);
  return code;
}

void HandPageStageCode(const std::string& code) { pageStageCode = code; }

void SetPagePictureScale(double cssPixelsPerPixel) { pictureScale = cssPixelsPerPixel; }

#ifdef __EMSCRIPTEN__

void TellPage(const char* what, const char* text) {
  // clang-format off
  EM_ASM({ if (Module.onGameMessage) Module.onGameMessage(UTF8ToString($0), UTF8ToString($1)); }, what, text);
  // clang-format on
}

bool PageIsFullscreen() {
  // clang-format off
  return EM_ASM_INT({ return document.fullscreenElement ? 1 : 0; }) != 0;
  // clang-format on
}

// The canvas's width as the page lays it out now; a test that set a fit of its own keeps it.
double PagePictureScale() {
  if (pictureScale > 0) return pictureScale;
  // clang-format off
  return EM_ASM_DOUBLE({ var c = Module.canvas; return c ? c.getBoundingClientRect().width / 640 : 0; });
  // clang-format on
}

bool PageStartedByTouch() {
  // clang-format off
  return EM_ASM_INT({ return Module.startedByTouch ? 1 : 0; }) != 0;
  // clang-format on
}

extern "C" EMSCRIPTEN_KEEPALIVE void KaedeHoldTouchButtons(int buttons) { HoldTouchButtons(buttons); }

extern "C" EMSCRIPTEN_KEEPALIVE void KaedeOpenStageCode(const char* code) { HandPageStageCode(code ? code : ""); }

#else

void TellPage(const char*, const char*) {}

bool PageIsFullscreen() { return false; }

double PagePictureScale() { return pictureScale; }

bool PageStartedByTouch() { return false; }

#endif
