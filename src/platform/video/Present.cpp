// The present step, the one place a frame leaves the kit: the frame's drawing finished, the runner's and F12's
// screenshots taken from the canvas, and in a real window the 640 x 480 canvas uploaded and shown scaled by the largest
// whole factor that fits, with black bars, through a graphics card's renderer with vsync where there is one.
#include <SDL.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>

#include "platform/files/Paths.h"
#include "platform/internal/DrawQueue.h"
#include "platform/internal/KitCore.h"
#include "platform/internal/WindowView.h"
#include "platform/system/Log.h"
#include "platform/video/Graphics.h"
#include "platform/video/HeadlessDisplay.h"
#include "platform/video/Window.h"

namespace {

bool screenshotAsked = false;
bool textureHoldsCanvas = false;  // the screen texture holds the canvas as it is now
void (*headlessDisplay)() = nullptr;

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

// The area is asked for every frame, so a size change (a resize, fullscreen with or without a window manager) shows
// the whole picture from the next frame on. With vsync presenting waits for the display's refresh; on a display slower
// than the game the pacer leaves a frame out now and then (drawn, not shown) so that the game keeps its 60 a second.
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

void TakeScreenshotsOfThisFrame() {
  for (const auto& [frame, path] : kitCore.settings.screenshots) {
    if (frame == kitCore.frame) SaveScreenshot(path.c_str());
  }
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

void AskForScreenshot() { screenshotAsked = true; }

void SetHeadlessDisplay(void (*show)()) { headlessDisplay = show; }

// Screenshots are read before presenting, since the back buffer is undefined afterwards.
void PresentFrame(bool shown) {
  if (KitDraws()) {
    const bool changed = FinishFrameDrawing();
    TakeScreenshotsOfThisFrame();
    if (kitCore.window) {
      TakeAskedScreenshot();
      if (shown) {
        ShowCanvas(changed);
      } else if (changed) {
        textureHoldsCanvas = false;
      }
    }
  }
  if (shown && kitCore.settings.headless && !kitCore.quiet && headlessDisplay) headlessDisplay();
}
