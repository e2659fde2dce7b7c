// The kit's window and frame: start and stop, message pump, clear, present.
#pragma once

#include <string>
#include <utility>
#include <vector>

// How the kit runs; set before StartKit. The default is a real window with sound and pads.
struct KitSettings {
  bool headless = false;                                 // offscreen drawing, no audio device, virtual clock
  std::string drawLogPath;                               // one JSON line per drawing call when not empty
  std::vector<std::pair<int, std::string>> screenshots;  // frame number, PNG path
  bool draw = true;  // false: nothing is drawn or textured at all (headless logic-only runs)
  // A real window only: its size when not fullscreen, and borderless fullscreen on the desktop. The kit keeps these up
  // to date as the player resizes the window or toggles fullscreen.
  int windowWidth = 640;
  int windowHeight = 480;
  bool fullscreen = false;
  int volume = 100;  // master volume 0-100 over every sound
  bool mute = false;
  std::string screenshotFolder = "screenshots";  // where F12 writes its pictures
};
void SetKitSettings(const KitSettings& settings);
// The settings as the player has left them (window size, fullscreen, volume), also after StopKit.
const KitSettings& GetKitSettings();
// Called by the settings screen. A desktop window goes fullscreen or back to its size; without a window (headless
// runs, a page, whose fullscreen is the page's) the choice is only noted.
void SetFullscreen(bool fullscreen);
// The windowed size as `scale` times 640 x 480; a fullscreen window takes it when it leaves fullscreen.
void SetWindowScale(int scale);
// The largest whole times 640 x 480 that the window's screen holds (at least 1); 1 without a desktop window.
int LargestWindowScale();
// Whether the game runs in a browser page, whose fullscreen is the page's own button.
bool InBrowserPage();
bool KitIsHeadless();

void SetWindowed(bool windowed);
void SetWindowTitle(const char* utf8Title);
void AllowSeveralInstances(bool allow);
void KeepRunningInactive(bool keepRunning);
void SetWindowIcon(int resourceId);  // 112 is the game's icon, read from image/icon.bmp

// Called by the runner before a windowed start: false, with the reason, when there is no display to show
// the window on (no DISPLAY or WAYLAND_DISPLAY, or the video driver fails or shows nothing).
bool DisplayAvailable(std::string& reason);
// A message box for a fault at start-up; without a display nothing is shown.
void ShowErrorBox(const char* utf8Title, const char* utf8Text);

// -1 on failure, 0 on success.
int StartKit();
// Makes the back buffer the drawing target: 0 on success.
int SelectBackBuffer();
// Releases the window and everything the kit made.
void StopKit();

// 0 while the program may go on, non-zero once the window was closed.
// Each call starts a new frame: CurrentFrame() counts them from 1.
int PumpMessages();
int CurrentFrame();
// Frames nobody sees or hears, run inside one frame of the game (a replay checked before it is believed):
// nothing is drawn, played or logged, and the frame number moves by StepQuietFrame alone, the input script's
// frames with it. EndQuietFrames gives the frame number back as it was.
void BeginQuietFrames();
void StepQuietFrame();
void EndQuietFrames();
// A long check plays a slice of its quiet frames inside each of the game's frames: PauseQuietFrames gives the frame
// number and the sound back as EndQuietFrames does but keeps the quiet frames' own frame number and input script,
// and ResumeQuietFrames goes on with them.
void PauseQuietFrames();
void ResumeQuietFrames();
// Clears the back buffer to black: 0 on success.
int ClearScreen();
// Finishes the frame's drawing and takes the screenshots asked for this frame, including one F12 asked for; shown, the
// back buffer is then shown scaled by the largest whole factor that fits the window, with black bars around it. A
// frame not shown (the game is a frame behind) leaves the window as it was.
void PresentFrame(bool shown = true);
// True in the frame in which the window lost the keyboard focus (never in headless runs), or the input script's
// FOCUSLOST line begins. Quiet frames and a watched replay's frames see only the script's.
bool FocusLostThisFrame();
