// The window's size and fullscreen, and whether a window manager looks after the window: without one (a bare X server,
// a kiosk) nobody acts on the request to go fullscreen, and the kit sizes the window to the screen itself.
#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>

#include "platform/internal/KitCore.h"
#include "platform/internal/WindowView.h"

#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
#include <X11/Xatom.h>
#include <X11/Xlib.h>

// A window manager that can make a window fullscreen names itself on the root window (_NET_SUPPORTING_WM_CHECK).
bool WindowManagerRunning() {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!kitCore.window || !SDL_GetWindowWMInfo(kitCore.window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  Display* display = info.info.x11.display;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &after, &data);
  const bool named = status == Success && data != nullptr && count == 1 && format == 32;
  if (data) XFree(data);
  return named;
}

#else

// Other systems always have someone to honour fullscreen (Wayland's compositor, a browser page's).
bool WindowManagerRunning() { return true; }

#endif

// Leaving fullscreen asks for the remembered windowed size again: not every video driver restores it. Without a window
// manager the fullscreen request reaches nobody (SDL would draw for a screen-sized window that stays small), so the
// window is laid over the whole screen, and back, by the kit.
void ToggleFullscreen() {
  KitSettings& settings = kitCore.settings;
  const bool fullscreen = !settings.fullscreen;
  if (!WindowManagerRunning()) {
    settings.fullscreen = fullscreen;
    SDL_Rect screen{0, 0, settings.windowWidth, settings.windowHeight};
    if (fullscreen) SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(kitCore.window)), &screen);
    SDL_SetWindowBordered(kitCore.window, fullscreen ? SDL_FALSE : SDL_TRUE);
    SDL_SetWindowSize(kitCore.window, screen.w, screen.h);
    if (fullscreen) {
      SDL_SetWindowPosition(kitCore.window, screen.x, screen.y);
    } else {
      SDL_SetWindowPosition(kitCore.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    return;
  }
  if (SDL_SetWindowFullscreen(kitCore.window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
  settings.fullscreen = fullscreen;
  if (!fullscreen) SDL_SetWindowSize(kitCore.window, settings.windowWidth, settings.windowHeight);
}

// The size to remember is the windowed one; a fullscreen window's size is the screen's.
void NoteWindowSize(int width, int height) {
  if (kitCore.settings.fullscreen) return;
  if (SDL_GetWindowFlags(kitCore.window) & SDL_WINDOW_FULLSCREEN) return;
  kitCore.settings.windowWidth = width;
  kitCore.settings.windowHeight = height;
}

#ifdef __EMSCRIPTEN__
bool InBrowserPage() { return true; }
#else
bool InBrowserPage() { return false; }
#endif

void SetFullscreen(bool fullscreen) {
  if (fullscreen == kitCore.settings.fullscreen) return;
  if (kitCore.window && !InBrowserPage()) {
    ToggleFullscreen();
  } else {
    kitCore.settings.fullscreen = fullscreen;
  }
}

void SetWindowScale(int scale) {
  KitSettings& settings = kitCore.settings;
  settings.windowWidth = kCanvasWidth * scale;
  settings.windowHeight = kCanvasHeight * scale;
  if (!kitCore.window || InBrowserPage() || settings.fullscreen) return;
  SDL_SetWindowSize(kitCore.window, settings.windowWidth, settings.windowHeight);
  SDL_SetWindowPosition(kitCore.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

// The usable part of the screen leaves out panels and docks; the window's frame is not counted.
int LargestWindowScale() {
  if (!kitCore.window || InBrowserPage()) return 1;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(kitCore.window)), &usable) != 0) return 1;
  return std::max(1, std::min(usable.w / kCanvasWidth, usable.h / kCanvasHeight));
}
