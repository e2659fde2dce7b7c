// The clipboard over SDL's, or the kit's own in headless runs, before a window exists, and in a page (where the page
// itself moves the text to and from the system clipboard).
#include "platform/system/Clipboard.h"

#include <SDL_clipboard.h>
#include <SDL_stdinc.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/internal/KitCore.h"

namespace {
std::string ownClipboard;

#ifdef __EMSCRIPTEN__
// SDL's clipboard in a page is the page's own memory: the page writes the system clipboard and shows the text
// itself, on the player's gesture, and hands a pasted text over before the game reads it.
bool UsesSystemClipboard() { return false; }
void TellPageOfCopy(const std::string& text) {
  // clang-format off
  EM_ASM({ if (Module.onShareText) Module.onShareText(UTF8ToString($0)); }, text.c_str());
  // clang-format on
}
#else
bool UsesSystemClipboard() { return !kitCore.settings.headless && kitCore.window != nullptr; }
void TellPageOfCopy(const std::string&) {}
#endif
}  // namespace

#ifdef __EMSCRIPTEN__
extern "C" EMSCRIPTEN_KEEPALIVE void KaedeSetClipboardText(const char* text) { ownClipboard = text ? text : ""; }
#endif

bool CopyToClipboard(const std::string& text) {
  if (!UsesSystemClipboard()) {
    ownClipboard = text;
    TellPageOfCopy(text);
    return true;
  }
  return SDL_SetClipboardText(text.c_str()) == 0;
}

std::string ClipboardText() {
  if (!UsesSystemClipboard()) return ownClipboard;
  char* text = SDL_GetClipboardText();
  if (text == nullptr) return {};
  std::string copy = text;
  SDL_free(text);
  return copy;
}
