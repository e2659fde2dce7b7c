// Frame pacing on the kit's virtual clock: the 1000 ms grid per block of 60 frames.
#include <gtest/gtest.h>

#include <vector>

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

}  // namespace
