// The frame loop: back to back natively, on the display's callbacks in a browser page.
#include "platform/system/FrameLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/video/Window.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
// After a stall (a hidden tab, a slow frame) at most this many frames catch up; the rest are dropped.
constexpr long long kMostFramesPerCallback = 4;

bool (*frameStep)() = nullptr;
double gridStartMs = -1;
long long framesRun = 0;

void OnDisplayCallback() {
  const double now = emscripten_get_now();
  if (gridStartMs < 0) gridStartMs = now;
  const long long due = static_cast<long long>((now - gridStartMs) / kFrameMs) + 1;
  if (due - framesRun > kMostFramesPerCallback) framesRun = due - kMostFramesPerCallback;
  while (framesRun < due) {
    ++framesRun;
    if (frameStep()) {
      emscripten_cancel_main_loop();
      // The page learns that the run ended (for example at --frames N) and on which frame.
      // clang-format off
      EM_ASM({ if (Module.onGameEnded) Module.onGameEnded($0); }, CurrentFrame());
      // clang-format on
      return;
    }
  }
}

}  // namespace

void RunFrameLoop(bool (*step)()) {
  frameStep = step;
  emscripten_set_main_loop(OnDisplayCallback, 0, 1);
}

bool KitCanQuit() { return false; }

// The page reads the frame counter to measure the game's pace.
extern "C" EMSCRIPTEN_KEEPALIVE int KaedeCurrentFrame() { return CurrentFrame(); }

#else

void RunFrameLoop(bool (*step)()) {
  while (!step()) {
  }
}

bool KitCanQuit() { return true; }

#endif
