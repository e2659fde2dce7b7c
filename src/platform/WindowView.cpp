// The real window's picture: the game draws into a 640 x 480 canvas that is shown scaled by the largest whole factor
// that fits, with black bars; fullscreen on the desktop, and F12 screenshots of the canvas.
#include <SDL.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "platform/Graphics.h"
#include "platform/KitCore.h"
#include "platform/Paths.h"

namespace {

bool screenshotAsked = false;

// "kaede-20260102-030405-f123.png": the time the player pressed F12, and the frame, so two in a second differ.
std::string ScreenshotName() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return std::string("kaede-") + stamp + "-f" + std::to_string(kitCore.frame) + ".png";
}

}  // namespace

// Pixels stay crisp: the canvas is stretched by whole factors with nearest-neighbour sampling.
bool OpenWindowCanvas() {
  SDL_SetWindowMinimumSize(kitCore.window, kCanvasWidth, kCanvasHeight);
  kitCore.canvasTexture = SDL_CreateTexture(kitCore.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                            kCanvasWidth, kCanvasHeight);
  if (!kitCore.canvasTexture) return false;
  SDL_SetTextureScaleMode(kitCore.canvasTexture, SDL_ScaleModeNearest);
  return SDL_RenderSetLogicalSize(kitCore.renderer, kCanvasWidth, kCanvasHeight) == 0 &&
         SDL_RenderSetIntegerScale(kitCore.renderer, SDL_TRUE) == 0;
}

void ShowCanvas() {
  SDL_SetRenderTarget(kitCore.renderer, nullptr);
  SDL_SetRenderDrawColor(kitCore.renderer, 0, 0, 0, 255);
  SDL_RenderClear(kitCore.renderer);
  SDL_RenderCopy(kitCore.renderer, kitCore.canvasTexture, nullptr, nullptr);
  SDL_RenderPresent(kitCore.renderer);
  SDL_SetRenderTarget(kitCore.renderer, kitCore.canvasTexture);
}

// Leaving fullscreen asks for the remembered windowed size again: not every video driver restores it.
void ToggleFullscreen() {
  KitSettings& settings = kitCore.settings;
  const bool fullscreen = !settings.fullscreen;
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
