// Frame k of a block is released no earlier than k * 1000/60 ms after the block's frame 0; a late frame does not move
// the grid, the following frames simply run without sleeping (and unshown while the next is already due) until they
// are back on it.
#include "app/Pacer.h"

#include "platform/system/Clock.h"
#include "state/GameState.h"

namespace {
constexpr double kFrameMs = 16.666666666666668;
constexpr int kBlockMs = 1000;
constexpr int kNominalFirstFrameMs = 17;
// A block may begin up to two frames late and keep the grid. Showing a frame on a display slower than the game waits
// for its refresh (up to 33 ms on a display of 30 Hz), so frames end a little late again and again; a grid anchored
// afresh at each late block would run the game as slow as the display. A longer stall (a hang, a dragged window)
// moves the grid, so that the game does not race to make up for it.
constexpr int kMostLateBlockMs = 2 * kBlockMs / kFramesPerBlock;

// The assist's slower game stretches every frame and so the whole grid: at 50 % a block of 60 frames takes 2000 ms.
double Stretch() { return 100.0 / GameSpeedPercent(); }

// When frame `phase` of the current block is due; phase 60 is the next block's frame 0.
int SlotMs(int phase) { return static_cast<int>(game.phaseStartMs + phase * kFrameMs * Stretch()); }
}  // namespace

bool WaitForFrameSlot() {
  int wait;
  if (game.framePhase != 0) {
    wait = SlotMs(game.framePhase) - GetNowMs();
  } else {
    wait = game.lastFrameMs == 0 ? 0 : SlotMs(kFramesPerBlock) - GetNowMs();
  }
  if (wait > 0) SleepMs(wait);

  const int t = GetNowMs();
  // The very first frame has no previous frame to measure from (its time would be the kit's start-up);
  // it counts as one nominal frame so that the first second's rate reads true.
  const bool firstFrame = game.lastFrameMs == 0 && game.framePhase == 0;
  if (game.framePhase == 0) {
    const int slot = SlotMs(kFramesPerBlock);
    game.phaseStartMs = !firstFrame && t - slot <= kMostLateBlockMs * Stretch() ? slot : t;
  }
  game.frameDeltaMs[game.framePhase] = firstFrame ? kNominalFirstFrameMs : t - game.lastFrameMs;
  game.lastFrameMs = t;
  if (game.framePhase == kFramesPerBlock - 1) {
    int sum = 0;
    for (int d : game.frameDeltaMs) sum += d;
    game.averageFrameMs = sum / static_cast<double>(kFramesPerBlock);
  }
  const bool nextFrameDue = t >= SlotMs(game.framePhase + 1);
  game.framePhase = (game.framePhase + 1) % kFramesPerBlock;
  return !nextFrameDue;
}
