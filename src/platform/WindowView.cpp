// The real window's picture: the game's 640 x 480 canvas is uploaded once a frame and shown scaled by the largest whole
// factor that fits, with black bars, through a graphics card's renderer with vsync where there is one; fullscreen on
// the desktop, and F12 screenshots of the canvas.
#include <SDL.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>

#include "platform/Graphics.h"
#include "platform/KitCore.h"
#include "platform/Paths.h"
#include "platform/Window.h"

namespace {

bool screenshotAsked = false;
bool textureHoldsCanvas = false;  // the screen texture holds the canvas as it is now

// "kaede-20260102-030405-f123.png": the time the player pressed F12, and the frame, so two in a second differ.
std::string ScreenshotName() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return std::string("kaede-") + stamp + "-f" + std::to_string(kitCore.frame) + ".png";
}

// A graphics card's renderer presents with vsync: the pacer still holds 60 game frames a second, and presenting waits
// for the display instead of tearing. Without one, SDL's software renderer shows the picture and Log.txt says so. A
// browser page draws its canvas in software on purpose (the page scales it), so it says nothing.
SDL_Renderer* CreateScreenRenderer() {
#ifndef __EMSCRIPTEN__
  if (SDL_Renderer* renderer =
          SDL_CreateRenderer(kitCore.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)) {
    return renderer;
  }
  const std::string line = std::string("no graphics card renderer (") + SDL_GetError() +
                           "): the window is drawn by SDL's software renderer\n";
  WriteLog(line.c_str());
#endif
  return SDL_CreateRenderer(kitCore.window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

// Pixels stay crisp: the canvas is stretched by whole factors with nearest-neighbour sampling.
bool OpenScreen() {
  SDL_SetWindowMinimumSize(kitCore.window, kCanvasWidth, kCanvasHeight);
  kitCore.screenRenderer = CreateScreenRenderer();
  if (!kitCore.screenRenderer) return false;
  kitCore.screenTexture = SDL_CreateTexture(kitCore.screenRenderer, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_STREAMING, kCanvasWidth, kCanvasHeight);
  if (!kitCore.screenTexture) return false;
  SDL_SetTextureScaleMode(kitCore.screenTexture, SDL_ScaleModeNearest);
  textureHoldsCanvas = false;
  return true;
}

void CloseScreen() {
  if (kitCore.screenTexture) SDL_DestroyTexture(kitCore.screenTexture);
  if (kitCore.screenRenderer) SDL_DestroyRenderer(kitCore.screenRenderer);
  kitCore.screenTexture = nullptr;
  kitCore.screenRenderer = nullptr;
  textureHoldsCanvas = false;
}

void ForgetScreenTexture() { textureHoldsCanvas = false; }

SDL_Rect PictureArea(int outputWidth, int outputHeight) {
  const int factor = std::max(1, std::min(outputWidth / kCanvasWidth, outputHeight / kCanvasHeight));
  const int width = kCanvasWidth * factor;
  const int height = kCanvasHeight * factor;
  return SDL_Rect{(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

// The area is asked for every frame, so a size change (a resize, fullscreen with or without a window manager) shows
// the whole picture from the next frame on. The display is still presented every frame: it paces the loop.
void ShowCanvas(bool canvasChanged) {
  if (kitCore.hidden || !kitCore.screenRenderer) return;
  // The frame's drawing was run and flushed when it finished (FinishFrameDrawing).
  if (canvasChanged || !textureHoldsCanvas) {
    textureHoldsCanvas =
        SDL_UpdateTexture(kitCore.screenTexture, nullptr, kitCore.canvas->pixels, kitCore.canvas->pitch) == 0;
  }
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(kitCore.screenRenderer, &width, &height) != 0) return;
  const SDL_Rect area = PictureArea(width, height);
  SDL_SetRenderDrawColor(kitCore.screenRenderer, 0, 0, 0, 255);
  SDL_RenderClear(kitCore.screenRenderer);
  SDL_RenderCopy(kitCore.screenRenderer, kitCore.screenTexture, nullptr, &area);
  SDL_RenderPresent(kitCore.screenRenderer);
}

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

void AskForScreenshot() { screenshotAsked = true; }

// Taken from the canvas before it is shown into the player's screenshots folder, so the file holds exactly the game's
// 640 x 480 picture, the same pixels the runner's --screenshot writes for that frame. A failure only costs the picture.
void TakeAskedScreenshot() {
  if (!screenshotAsked) return;
  screenshotAsked = false;
  const std::string path = PathForWriting(kitCore.settings.screenshotFolder + "/" + ScreenshotName());
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  if (!SaveScreenshot(path.c_str())) SDL_Log("could not write the screenshot %s", path.c_str());
}
