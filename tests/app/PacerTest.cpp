// Frame pacing on the kit's virtual clock: the 1000 ms grid per block of 60 frames, on displays of every refresh rate.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "SimulatedDisplay.h"
#include "app/Pacer.h"
#include "platform/system/Clock.h"
#include "state/GameState.h"
#include "support/TestSupport.h"

namespace {

// Frame end times for `frames` frames, with extra work (virtual milliseconds) spent in some frames.
std::vector<int> FrameEnds(int frames, int slowFrame = -1, int slowMs = 0) {
  std::vector<int> ends;
  for (int f = 0; f < frames; ++f) {
    if (f == slowFrame) SleepMs(slowMs);
    WaitForFrameSlot();
    ends.push_back(GetNowMs());
  }
  return ends;
}

TEST(Pacer, FramesFollowTheSixtiethsOfASecondGrid) {
  ResetGameState();
  HeadlessKit kit;
  const int start = GetNowMs();
  const std::vector<int> ends = FrameEnds(121);
  EXPECT_EQ(ends[0], start);  // the first frame does not wait
  for (int k = 1; k < 60; ++k) EXPECT_EQ(ends[k] - ends[0], static_cast<int>(k * 16.666666666666668)) << k;
  EXPECT_EQ(ends[60] - ends[0], 1000);
  EXPECT_EQ(ends[120] - ends[0], 2000);
}

// The assist's speed stretches the grid and nothing else: the frames stay evenly spaced on it. 0 is a game state
// before boot, which runs at full speed.
TEST(Pacer, SlowerGameSpeedStretchesTheGrid) {
  const struct {
    int speed, blockMs, frameMs;
  } cases[] = {{0, 1000, 16}, {100, 1000, 16}, {90, 1111, 18}, {70, 1428, 23}, {50, 2000, 33}};
  for (const auto& c : cases) {
    ResetGameState();
    game.gameSpeed = c.speed;
    HeadlessKit kit;
    const std::vector<int> ends = FrameEnds(121);
    EXPECT_EQ(ends[1] - ends[0], c.frameMs) << c.speed;
    EXPECT_EQ(ends[60] - ends[0], c.blockMs) << c.speed;
    EXPECT_EQ(ends[120] - ends[0], 2 * c.blockMs) << c.speed;
  }
}

TEST(Pacer, AverageIsZeroUntilTheFirstBlockThenTheMeanFrame) {
  ResetGameState();
  HeadlessKit kit;
  FrameEnds(59);
  EXPECT_EQ(game.averageFrameMs, 0.0);
  FrameEnds(541);
  EXPECT_NEAR(game.averageFrameMs, 1000.0 / 60.0, 1e-9);
}

TEST(Pacer, LateFrameDoesNotMoveTheGrid) {
  ResetGameState();
  HeadlessKit kit;
  const std::vector<int> ends = FrameEnds(61, 10, 50);
  // Frame 10 ends 50 ms late; frames 11-12 run at once; from there the old grid holds again.
  EXPECT_EQ(ends[10] - ends[0], static_cast<int>(9 * 16.666666666666668) + 50);
  EXPECT_EQ(ends[11], ends[10]);
  EXPECT_EQ(ends[12], ends[10]);
  EXPECT_EQ(ends[13] - ends[0], static_cast<int>(13 * 16.666666666666668));
  EXPECT_EQ(ends[60] - ends[0], 1000);
}

TEST(Pacer, BlockLongerThanASecondAnchorsTheNextGridAfresh) {
  ResetGameState();
  HeadlessKit kit;
  const std::vector<int> ends = FrameEnds(62, 59, 100);
  const int block2 = ends[60];
  EXPECT_GT(block2 - ends[0], 1000);
  EXPECT_EQ(ends[61] - block2, 16);
}

// A frame that ends when the next one is already due is run but not shown, and so are the frames after it until the
// game is back on its grid: where showing a frame waits for the display, the game catches up by showing fewer frames.
TEST(Pacer, FrameEndingWhenTheNextIsDueIsNotShown) {
  ResetGameState();
  HeadlessKit kit;
  std::vector<bool> shown;
  for (int f = 0; f < 14; ++f) {
    if (f == 10) SleepMs(50);
    shown.push_back(WaitForFrameSlot());
  }
  // Frame 10 ends at 200 ms, when frame 11 (183 ms) and frame 12 (200 ms) are due.
  std::vector<bool> expected(14, true);
  expected[10] = expected[11] = false;
  EXPECT_EQ(shown, expected);
}

// A block whose first frame ends a little late keeps its grid, or on a display slower than the game every block would
// start late and the game would run slow.
TEST(Pacer, BlockStartedALittleLateKeepsTheGrid) {
  ResetGameState();
  HeadlessKit kit;
  const std::vector<int> ends = FrameEnds(121, 60, 25);
  EXPECT_EQ(ends[60] - ends[0], 1008);
  EXPECT_EQ(ends[61] - ends[0], 1016);
  EXPECT_EQ(ends[120] - ends[0], 2000);
}

// The whole loop on displays slower and faster than the game, each frame shown held until the display's next refresh:
// the game runs 60 frames a second on every one, and at 60 Hz every frame is shown on the refresh after the last.
TEST(PacerOnADisplay, GameRunsSixtyFramesASecondOnEveryDisplay) {
  ScopedWorkdir cd(BuiltGameDir());
  for (double hz : {48.0, 50.0, 59.94, 60.0, 75.0, 144.0}) {
    SCOPED_TRACE(hz);
    // Two minutes, as the last frame shown may trail its time by a frame or so: a hundredth of a frame a second.
    const DisplayFigures figures = RunGameOnDisplay(hz, 61 + 7200);
    EXPECT_NEAR(figures.gameFramesPerSecond, 60.0, 0.03);
    EXPECT_NEAR(figures.shownPerSecond, std::min(hz, 60.0), 0.03);
    if (hz == 60.0) {
      EXPECT_EQ(figures.offRefreshShare, 0.0);
    }
  }
}

}  // namespace
