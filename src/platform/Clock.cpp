// The kit's millisecond clock: SDL's tick counter in a real window, a virtual counter in headless runs.
#include <SDL.h>

#include "platform/KitCore.h"
#include "platform/Window.h"

int GetNowMs() {
  if (kitCore.settings.headless) return static_cast<int>(kitCore.virtualMs);
  return static_cast<int>(SDL_GetTicks());
}

// Headless runs never wait: the virtual clock jumps by what the pacer asked for, so runs repeat exactly.
void SleepMs(int ms) {
  if (ms <= 0) return;
  if (kitCore.settings.headless) {
    kitCore.virtualMs += ms;
  } else {
    SDL_Delay(static_cast<Uint32>(ms));
  }
}
