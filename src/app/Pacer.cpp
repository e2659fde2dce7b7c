// Frame k of a block is released no earlier than k * 1000/60 ms after the block's frame 0; a late frame
// does not move the grid, the following frames simply run without sleeping until they are back on it.
#include "app/Pacer.h"

#include "platform/system/Clock.h"
#include "state/GameState.h"

namespace {
constexpr double kFrameMs = 16.666666666666668;
constexpr int kBlockMs = 1000;
constexpr int kNominalFirstFrameMs = 17;
}  // namespace

void WaitForFrameSlot() {
  int wait;
  if (game.framePhase != 0) {
    wait = static_cast<int>(game.phaseStartMs + game.framePhase * kFrameMs) - GetNowMs();
  } else {
    wait = game.lastFrameMs == 0 ? 0 : game.phaseStartMs + kBlockMs - GetNowMs();
  }
  if (wait > 0) SleepMs(wait);

  const int t = GetNowMs();
  if (game.framePhase == 0) game.phaseStartMs = t;
  // The very first frame has no previous frame to measure from (its time would be the kit's start-up);
  // it counts as one nominal frame so that the first second's rate reads true.
  const bool firstFrame = game.lastFrameMs == 0 && game.framePhase == 0;
  game.frameDeltaMs[game.framePhase] = firstFrame ? kNominalFirstFrameMs : t - game.lastFrameMs;
  game.lastFrameMs = t;
  if (game.framePhase == kFramesPerBlock - 1) {
    int sum = 0;
    for (int d : game.frameDeltaMs) sum += d;
    game.averageFrameMs = sum / static_cast<double>(kFramesPerBlock);
  }
  game.framePhase = (game.framePhase + 1) % kFramesPerBlock;
}
