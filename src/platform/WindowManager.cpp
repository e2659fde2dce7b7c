// Whether a window manager looks after the game's window: without one (a bare X server, a kiosk) nobody acts on the
// request to go fullscreen, and the kit sizes the window to the screen itself.
#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/KitCore.h"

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
