// The kit's window and frame: start and stop in a real window or headless, the message pump, clear, present.
#include "platform/video/Window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/devices/Devices.h"
#include "platform/files/Paths.h"
#include "platform/internal/AudioKit.h"
#include "platform/internal/DevicesKit.h"
#include "platform/internal/DrawLogKit.h"
#include "platform/internal/DrawQueue.h"
#include "platform/internal/FontTable.h"
#include "platform/internal/ImageTable.h"
#include "platform/internal/KitCore.h"
#include "platform/internal/WindowView.h"
#include "platform/system/ChildProgram.h"
#include "platform/video/Graphics.h"

KitCore kitCore;

namespace {

constexpr int kGameIconResource = 112;
const char* const kGameIconPath = "image/icon.bmp";

// What the game asked for before StartKit.
struct WindowRequest {
  bool windowed = true;
  std::string title;
  bool keepRunningInactive = false;
  int iconResource = 0;
};
WindowRequest request;
bool focused = true;
bool focusLostThisFrame = false;

// Headless runs point SDL at its dummy drivers; the caller's own values come back at StopKit.
struct SavedVariable {
  const char* name;
  std::optional<std::string> value;
};
SavedVariable savedDrivers[] = {{"SDL_VIDEODRIVER", {}}, {"SDL_AUDIODRIVER", {}}};
bool driversReplaced = false;

void UseDummyDrivers() {
  for (SavedVariable& saved : savedDrivers) {
    const char* old = std::getenv(saved.name);
    saved.value = old ? std::optional<std::string>(old) : std::nullopt;
    setenv(saved.name, "dummy", 1);
  }
  driversReplaced = true;
}

void RestoreDrivers() {
  if (!driversReplaced) return;
  for (const SavedVariable& saved : savedDrivers) {
    if (saved.value) {
      setenv(saved.name, saved.value->c_str(), 1);
    } else {
      unsetenv(saved.name);
    }
  }
  driversReplaced = false;
}

// The game's icon is resource 112, kept as a BMP beside the game; without the file the window keeps SDL's.
void ApplyIcon(SDL_Window* window) {
  if (request.iconResource != kGameIconResource) return;
  SDL_Surface* icon = SDL_LoadBMP(PathForReading(kGameIconPath).c_str());
  if (!icon) return;
  SDL_SetColorKey(icon, SDL_TRUE, SDL_MapRGB(icon->format, 128, 128, 255));
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

#ifdef __EMSCRIPTEN__
// A browser page keeps its canvas at the game's size: the page lays it out, and fullscreen is the page's.
constexpr bool kDesktopWindow = false;
#else
constexpr bool kDesktopWindow = true;
#endif

// The game draws with SDL's software renderer into a canvas in memory, in a window as in headless runs: a rotated or
// scaled picture comes out pixel for pixel as the runner's screenshots and the tests see it, which a graphics card's
// sampling does not promise. A 640 x 480 picture is little work for it.
bool OpenCanvas() {
  kitCore.canvas = SDL_CreateRGBSurfaceWithFormat(0, kCanvasWidth, kCanvasHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!kitCore.canvas) return false;
  kitCore.renderer = SDL_CreateSoftwareRenderer(kitCore.canvas);
  return kitCore.renderer != nullptr;
}

// The window is made hidden and shown once its renderer exists (a graphics card's renderer may have to make the window
// anew). It opens windowed and then goes fullscreen: window managers honour the change on a shown window more reliably
// than a fullscreen flag given at creation.
bool OpenWindow() {
  const KitSettings& settings = kitCore.settings;
  const bool fullscreen = kDesktopWindow && (!request.windowed || settings.fullscreen);
  kitCore.settings.fullscreen = false;
  const int width = kDesktopWindow ? settings.windowWidth : kCanvasWidth;
  const int height = kDesktopWindow ? settings.windowHeight : kCanvasHeight;
  kitCore.window = SDL_CreateWindow(request.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                    height, SDL_WINDOW_HIDDEN | (kDesktopWindow ? SDL_WINDOW_RESIZABLE : 0));
  if (!kitCore.window) return false;
  ApplyIcon(kitCore.window);
  if (!OpenCanvas() || !OpenScreen()) return false;
  SDL_ShowWindow(kitCore.window);
  kitCore.hidden = false;
  if (fullscreen) ToggleFullscreen();
  return true;
}

void HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE: kitCore.closed = true; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: focused = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused = false;
      focusLostThisFrame = true;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: NoteWindowSize(event.data1, event.data2); break;
    // Nobody hears or needs a picture of a game that nobody sees.
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
      kitCore.hidden = true;
      PauseSound(true);
      break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
      kitCore.hidden = false;
      PauseSound(false);
      break;
    case SDL_WINDOWEVENT_EXPOSED: kitCore.hidden = false; break;
    default: break;
  }
}

// Alt+Enter and F11 toggle fullscreen, F12 takes a screenshot; the keys still reach the game, except Return while Alt
// is held, which the keyboard leaves out.
void HandleKeyDown(const SDL_KeyboardEvent& key) {
  if (key.repeat) return;
  const SDL_Scancode code = key.keysym.scancode;
  const bool fullscreenKey = code == SDL_SCANCODE_F11 || IsAltEnter(key);
  if (kDesktopWindow && fullscreenKey) ToggleFullscreen();
  if (code == SDL_SCANCODE_F12) AskForScreenshot();
}

void HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: kitCore.closed = true; break;
    case SDL_WINDOWEVENT: HandleWindowEvent(event.window); break;
    case SDL_KEYDOWN:
      NoteKeyEvent(event.key);
      HandleKeyDown(event.key);
      break;
    case SDL_KEYUP: NoteKeyEvent(event.key); break;
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED: HandlePadEvent(event); break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: ForgetScreenTexture(); break;
    default: break;
  }
  switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_WINDOWEVENT: NoteMouseEvent(event); break;
    default: break;
  }
}

}  // namespace

void SetKitSettings(const KitSettings& settings) { kitCore.settings = settings; }
const KitSettings& GetKitSettings() { return kitCore.settings; }
bool KitIsHeadless() { return kitCore.settings.headless; }

void SetWindowed(bool windowed) { request.windowed = windowed; }

void SetWindowTitle(const char* utf8Title) {
  request.title = utf8Title ? utf8Title : "";
  if (kitCore.window) SDL_SetWindowTitle(kitCore.window, request.title.c_str());
}

// Linux never refuses a second copy of a program, so there is nothing to allow.
void AllowSeveralInstances(bool) {}

void KeepRunningInactive(bool keepRunning) { request.keepRunningInactive = keepRunning; }
void SetWindowIcon(int resourceId) { request.iconResource = resourceId; }

int StartKit() {
  if (kitCore.started) return 0;
  const bool headless = kitCore.settings.headless;
  if (headless) UseDummyDrivers();
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  const Uint32 systems = headless ? SDL_INIT_VIDEO : SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;
  // SDL_GetError() may hold text after a good start, so only the return values count.
  if (SDL_Init(systems) != 0) {
    RestoreDrivers();
    return -1;
  }
  kitCore.started = true;
  kitCore.frame = 0;
  kitCore.closed = false;
  kitCore.virtualMs = 0;
  focused = true;
  focusLostThisFrame = false;
  if (!headless) StartPads();
  if (!(headless ? OpenCanvas() : OpenWindow()) || !StartFonts()) {
    StopKit();
    return -1;
  }
  IMG_Init(IMG_INIT_PNG);
  StartSound();
  StartDrawLog();
  return 0;
}

int SelectBackBuffer() {
  if (!kitCore.renderer) return -1;
  return SDL_SetRenderTarget(kitCore.renderer, nullptr) == 0 ? 0 : -1;
}

void StopKit() {
  if (!kitCore.started) return;
  StopDrawLog();
  StopInputScript();
  StopChildProgram();
  StopSound();
  StopDrawQueue();
  StopTextCache();
  StopFonts();
  StopImages();
  StopPads();
  CloseScreen();
  if (kitCore.renderer) SDL_DestroyRenderer(kitCore.renderer);
  if (kitCore.canvas) SDL_FreeSurface(kitCore.canvas);
  if (kitCore.window) SDL_DestroyWindow(kitCore.window);
  IMG_Quit();
  SDL_Quit();
  RestoreDrivers();
  const KitSettings settings = kitCore.settings;
  kitCore = KitCore{};
  kitCore.settings = settings;
}

int PumpMessages() {
  if (!kitCore.started) return 1;
  ForgetKeyPresses();
  ForgetMouseEvents();
  focusLostThisFrame = false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
  CollectDecodedSounds();
  // A game that must not run in the background waits here until its window is active again.
  while (!request.keepRunningInactive && !focused && !kitCore.closed && kitCore.window && SDL_WaitEvent(&event)) {
    HandleEvent(event);
  }
  ++kitCore.frame;
  return kitCore.closed ? 1 : 0;
}

int CurrentFrame() { return kitCore.frame; }

void BeginQuietFrames() {
  if (kitCore.quiet) return;
  kitCore.quiet = true;
  kitCore.frameBeforeQuiet = kitCore.frame;
  KeepSoundPlayback();
}

void StepQuietFrame() {
  if (kitCore.quiet) ++kitCore.frame;
}

void EndQuietFrames() {
  if (!kitCore.quiet) return;
  StopInputScript();
  RestoreSoundPlayback();
  kitCore.quiet = false;
  kitCore.frame = kitCore.frameBeforeQuiet;
}

// The quiet frames' script is left loaded: the frames between slices read the run's own script.
void PauseQuietFrames() {
  if (!kitCore.quiet) return;
  RestoreSoundPlayback();
  kitCore.quiet = false;
  kitCore.pausedQuietFrame = kitCore.frame;
  kitCore.frame = kitCore.frameBeforeQuiet;
}

void ResumeQuietFrames() {
  if (kitCore.quiet) return;
  kitCore.quiet = true;
  kitCore.frameBeforeQuiet = kitCore.frame;
  kitCore.frame = kitCore.pausedQuietFrame;
  KeepSoundPlayback();
}

int ClearScreen() {
  if (!kitCore.renderer) return -1;
  if (KitDraws()) QueueClear();
  return 0;
}

bool FocusLostThisFrame() {
  bool scripted = false;
  if (ScriptFocusLost(kitCore.frame, &scripted) && scripted) return true;
  return focusLostThisFrame && !kitCore.quiet && !InputScriptHoldsFocus();
}
