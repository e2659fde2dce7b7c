// The kit's millisecond clock: SDL's tick counter in a real window, a virtual counter in headless runs and
// in a browser page.
#include <SDL_timer.h>
#include <time.h>

#include "platform/internal/KitCore.h"

namespace {

// A browser page must never block, and its frames are timed by the page's callbacks (see FrameLoop), so
// there the pacer's waits only move the virtual clock, as they do in headless runs.
bool VirtualClock() {
#ifdef __EMSCRIPTEN__
  return true;
#else
  return kitCore.settings.headless;
#endif
}

}  // namespace

int GetNowMs() {
  if (VirtualClock()) return static_cast<int>(kitCore.virtualMs);
  return static_cast<int>(SDL_GetTicks());
}

// Headless runs never wait: the virtual clock jumps by what the pacer asked for, so runs repeat exactly.
void SleepMs(int ms) {
  if (ms <= 0) return;
  if (VirtualClock()) {
    kitCore.virtualMs += ms;
  } else {
    SDL_Delay(static_cast<Uint32>(ms));
  }
}

long long ThreadCpuMicros() {
  timespec now{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0) return 0;
  return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}
