// The real mouse: SDL's events in the window's coordinates, mapped onto the picture as the window shows it.
#include <SDL.h>

#include "platform/devices/Mouse.h"
#include "platform/internal/DevicesKit.h"
#include "platform/internal/KitCore.h"
#include "platform/internal/WindowView.h"

namespace {

struct PointerEvents {
  bool known = false;  // the pointer has been over the window since it last left it
  int windowX = 0, windowY = 0;
  bool left = false, right = false;
  bool leftWentDown = false, rightWentDown = false;
  int wheel = 0;
  int fingers = 0;        // fingers on a touch screen
  bool byFinger = false;  // the last button press was a finger's (SDL makes a left click of a tap)
};
PointerEvents pointer;

}  // namespace

bool WindowPointToPicture(int windowX, int windowY, int windowWidth, int windowHeight, int outputWidth,
                          int outputHeight, int* pictureX, int* pictureY) {
  if (windowWidth <= 0 || windowHeight <= 0 || outputWidth <= 0 || outputHeight <= 0) return false;
  // On a HiDPI screen the drawable area has more pixels than the window has points.
  const long long px = static_cast<long long>(windowX) * outputWidth / windowWidth;
  const long long py = static_cast<long long>(windowY) * outputHeight / windowHeight;
  const SDL_Rect area = PictureArea(outputWidth, outputHeight);
  if (px < area.x || py < area.y || px >= area.x + area.w || py >= area.y + area.h) return false;
  *pictureX = static_cast<int>((px - area.x) * kCanvasWidth / area.w);
  *pictureY = static_cast<int>((py - area.y) * kCanvasHeight / area.h);
  return true;
}

void ForgetMouseEvents() {
  pointer.leftWentDown = false;
  pointer.rightWentDown = false;
  pointer.wheel = 0;
}

void NoteMouseEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      pointer.known = true;
      pointer.windowX = event.motion.x;
      pointer.windowY = event.motion.y;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      pointer.known = true;
      pointer.windowX = event.button.x;
      pointer.windowY = event.button.y;
      if (down) pointer.byFinger = event.button.which == SDL_TOUCH_MOUSEID;
      if (event.button.button == SDL_BUTTON_LEFT) {
        pointer.left = down;
        pointer.leftWentDown |= down;
      } else if (event.button.button == SDL_BUTTON_RIGHT) {
        pointer.right = down;
        pointer.rightWentDown |= down;
      }
      break;
    }
    case SDL_MOUSEWHEEL:
      pointer.wheel += event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      break;
    // A tap is a left click already (SDL makes one of it); a second finger on the screen is a right click where
    // the pointer stands.
    case SDL_FINGERDOWN:
      if (++pointer.fingers == 2) pointer.rightWentDown = true;
      break;
    case SDL_FINGERUP:
      if (pointer.fingers > 0) --pointer.fingers;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_LEAVE) pointer.known = false;
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) pointer.left = pointer.right = false;
      break;
    default: break;
  }
}

MouseState ReadMouse() {
  MouseState mouse;
  if (ScriptMouse(kitCore.frame, &mouse)) return mouse;
  if (!kitCore.window || !kitCore.screenRenderer) return mouse;
  mouse.left = pointer.left;
  mouse.right = pointer.right;
  mouse.leftWentDown = pointer.leftWentDown;
  mouse.rightWentDown = pointer.rightWentDown;
  mouse.wheel = pointer.wheel;
  mouse.byFinger = pointer.byFinger;
  int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
  SDL_GetWindowSize(kitCore.window, &windowWidth, &windowHeight);
  if (SDL_GetRendererOutputSize(kitCore.screenRenderer, &outputWidth, &outputHeight) != 0) return mouse;
  mouse.inPicture = pointer.known && WindowPointToPicture(pointer.windowX, pointer.windowY, windowWidth, windowHeight,
                                                          outputWidth, outputHeight, &mouse.x, &mouse.y);
  if (!mouse.inPicture) mouse.x = mouse.y = -1;
  return mouse;
}
