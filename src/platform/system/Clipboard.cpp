// The clipboard over SDL's, or the kit's own in headless runs and before a window exists.
#include "platform/system/Clipboard.h"

#include <SDL_clipboard.h>
#include <SDL_stdinc.h>

#include "platform/internal/KitCore.h"

namespace {
std::string ownClipboard;

bool UsesSystemClipboard() { return !kitCore.settings.headless && kitCore.window != nullptr; }
}  // namespace

bool CopyToClipboard(const std::string& text) {
  if (!UsesSystemClipboard()) {
    ownClipboard = text;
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
