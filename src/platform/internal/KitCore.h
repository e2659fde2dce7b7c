// What the kit's own files share: the canvas and renderers, the mode, the frame and the clock's state.
#pragma once

#include <SDL_render.h>

#include "platform/video/Window.h"

constexpr int kCanvasWidth = 640;
constexpr int kCanvasHeight = 480;

// The game always draws into a 640 x 480 canvas in memory with SDL's software renderer, in a window as in headless
// runs, so a window's pictures and screenshots are pixel for pixel the runner's. A window then shows the canvas once a
// frame: uploaded into one streaming texture that the window's own renderer (a graphics card's where there is one)
// scales.
struct KitCore {
  KitSettings settings;
  bool started = false;
  SDL_Surface* canvas = nullptr;           // the back buffer
  SDL_Renderer* renderer = nullptr;        // the game's drawing, into the canvas
  SDL_Window* window = nullptr;            // real mode only
  SDL_Renderer* screenRenderer = nullptr;  // real mode only: shows the canvas in the window
  SDL_Texture* screenTexture = nullptr;    // real mode only: the canvas as the screen renderer has it
  bool hidden = false;                     // the window is minimised or hidden: nothing is drawn or shown
  int frame = 0;
  bool closed = false;
  long long virtualMs = 0;  // headless clock, moved only by SleepMs
  bool quiet = false;       // frames nobody sees or hears (BeginQuietFrames): no drawing, sound or draw log
  int frameBeforeQuiet = 0;
  int pausedQuietFrame = 0;  // the quiet frames' own frame number while they are paused (PauseQuietFrames)
};
extern KitCore kitCore;

// Whether drawing calls reach the renderer: it exists, the run draws, and someone can see the window.
inline bool KitDraws() {
  return kitCore.renderer != nullptr && kitCore.settings.draw && !kitCore.hidden && !kitCore.quiet;
}
