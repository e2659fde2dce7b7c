// Before a windowed start: is there a display to open the window on; and the message box for start-up faults.
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/video/Window.h"

namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

std::string Value(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Drivers that open no window anyone can see; the game without a window is the runner's --headless.
bool ShowsNothing(const char* driver) {
  return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

}  // namespace

// A chosen SDL_VIDEODRIVER (a console driver needs no DISPLAY) is trusted as far as it starts and shows
// something; otherwise an X or Wayland display must be named before the video driver is even tried.
bool DisplayAvailable(std::string& reason) {
#ifdef __EMSCRIPTEN__
  // A browser page always has its canvas.
  (void)reason;
  return true;
#endif
  if (!IsSet("SDL_VIDEODRIVER") && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
    reason = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    reason = std::string("the video driver did not start (") + SDL_GetError() + ")";
    return false;
  }
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (ShowsNothing(driver.c_str())) {
    // Unasked, SDL falls back to a driver without a window when the named display cannot be opened.
    reason = IsSet("SDL_VIDEODRIVER") ? "the video driver '" + driver + "' shows no window"
                                      : "the display could not be opened (DISPLAY=" + Value("DISPLAY") +
                                            ", WAYLAND_DISPLAY=" + Value("WAYLAND_DISPLAY") + ")";
    return false;
  }
  return true;
}

void ShowErrorBox(const char* utf8Title, const char* utf8Text) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, utf8Title, utf8Text, nullptr);
}
