// What the kit's own files share: the renderer, the mode and frame, and each area's start and stop steps.
#pragma once

#include <SDL_events.h>
#include <SDL_render.h>

#include "platform/DrawLog.h"
#include "platform/Window.h"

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
};
extern KitCore kitCore;

// Whether drawing calls reach the renderer: it exists, the run draws, and someone can see the window.
inline bool KitDraws() {
  return kitCore.renderer != nullptr && kitCore.settings.draw && !kitCore.hidden && !kitCore.quiet;
}

// Steps of StartKit and StopKit, one pair per area; each Stop leaves its area as before the first Start.
void StopImages();
bool StartFonts();
void StopFonts();
void StopTextCache();
void StartSound();
void StopSound();
void PauseSound(bool paused);
void CollectDecodedSounds();
// Around quiet frames: the sounds' playing state is kept before and put back after.
void KeepSoundPlayback();
void RestoreSoundPlayback();
void StartPads();
void HandlePadEvent(const SDL_Event& event);
// PumpMessages forgets last frame's key presses, then notes each key that goes down or up while it pumps.
void ForgetKeyPresses();
void NoteKeyEvent(const SDL_KeyboardEvent& key);
// Enter or keypad Enter going down with Alt held: the fullscreen key, which the game never sees.
bool IsAltEnter(const SDL_KeyboardEvent& key);
void StopPads();
// The real window's picture (WindowView.cpp).
bool OpenScreen();
void CloseScreen();
// Shows the canvas; the upload is left out when the canvas did not change since it was last shown.
void ShowCanvas(bool canvasChanged);
// The graphics card lost the screen texture's pixels (a renderer reset): the next frame uploads.
void ForgetScreenTexture();
// Where the picture lies on a window's drawable area of that size: scaled by the largest whole factor that fits (at
// least 1), centred, black around it.
SDL_Rect PictureArea(int outputWidth, int outputHeight);
// The point of the picture under a point of a window of that size whose drawable area is outputWidth x outputHeight
// pixels; false over the black bars.
bool WindowPointToPicture(int windowX, int windowY, int windowWidth, int windowHeight, int outputWidth,
                          int outputHeight, int* pictureX, int* pictureY);
// PumpMessages forgets last frame's clicks and wheel, then notes each mouse and touch event while it pumps.
void ForgetMouseEvents();
void NoteMouseEvent(const SDL_Event& event);
void ToggleFullscreen();
// False on an X server that no window manager looks after (WindowManager.cpp).
bool WindowManagerRunning();
void NoteWindowSize(int width, int height);
void AskForScreenshot();
void TakeAskedScreenshot();
void StartDrawLog();
void StopDrawLog();
void StopInputScript();

// The input script's state for a frame; false when no script is loaded.
bool ScriptKeyboard(int frame, unsigned char* keys);
bool ScriptPad(int frame, int padNumber, int* word);
struct MouseState;
// False when no script is loaded or the script never names the mouse.
bool ScriptMouse(int frame, MouseState* mouse);

// Drawing calls are recorded only while this is true (capture on, or a draw log open).
bool DrawLogActive();
// A drawing call of that operation at (x, y), for the drawing code to fill in further.
DrawCall DrawCallAt(const char* op, double x, double y);
// Stamps the call with the current frame, captures it and writes it to the draw log.
void RecordDrawCall(DrawCall& call);
// The draw brightness in force, for the record of a drawing call.
void CopyDrawBrightness(int* bright);
