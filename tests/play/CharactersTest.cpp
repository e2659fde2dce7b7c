// The characters' behaviours: walkers at blocks, arrows and the top, the watcher, the rise-button
// character, animation and removal below the screen.
#include "play/Characters.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "play/Motion.h"
#include "play/PlayFlowFixtures.h"

namespace {

// Runs UpdateCharacters frame by frame on a fixture stage and checks the characters' fields
// against positions worked out by hand. Each test first sets up its blocks and actors, then reads
// the results through the references it got when placing them. The tests that loop over cases
// start the stage again for each one, so that nothing placed for one case is met by the next.
constexpr int kRow = 5;
const double kRowCentre = CellTop(kRow) + 16;  // 176

class CharactersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartFixtureStage(1);
    PlaceHeroine(600, 400);
  }
};

// Speed is signed and dir picks its side: x grows by speed when dir is 1 and shrinks by it when
// dir is 0, so -2.0 with dir 1 goes left. A negative vy goes up.
Actor& PlaceWalker(int slot, double x, double y, double speed, int dir, double vy) {
  Actor& walker = PlaceActor(slot, kKindWalker, x, y);
  walker.speed = speed;
  walker.dir = dir;
  walker.vy = vy;
  return walker;
}

TEST_F(CharactersTest, AWalkerPacesBetweenTwoBlocksOfItsRow) {
  PutBlock(3, kRow, 1);  // x 96 ... 128
  PutBlock(8, kRow, 1);  // x 256 ... 288
  Actor& walker = PlaceWalker(0, CellLeft(5) + 16, kRowCentre, 2.0, 1, 0);
  double least = walker.x;
  double most = walker.x;
  int turns = 0;
  int lastDir = walker.dir;
  // From x 176 at 2 pixels a frame the right block is met after 35 frames, and each crossing
  // between 246 and 138 takes 54 more, so about five turns fit.
  for (int frame = 0; frame < 300; ++frame) {
    UpdateCharacters();
    least = std::min(least, walker.x);
    most = std::max(most, walker.x);
    if (walker.dir != lastDir) ++turns;
    lastDir = walker.dir;
  }
  // It turns back on the frame its box first touches a block.
  EXPECT_EQ(most, 246.0);
  // The box reaches 10 pixels to each side: 128 + 10 = 138 here, 256 - 10 = 246 at the other
  // block.
  EXPECT_EQ(least, 138.0);
  EXPECT_GE(turns, 4);
  EXPECT_EQ(walker.y, kRowCentre);
  EXPECT_EQ(walker.vy, 0.0);
  EXPECT_TRUE(walker.active);
}

// Each touching cell reverses it once, in scan order: two cells in one frame leave it as it was.
TEST_F(CharactersTest, AWalkerTouchingTwoBlocksInOneFrameKeepsItsWay) {
  PutBlock(8, kRow, 1);      // y 160 ... 184
  PutBlock(8, kRow + 1, 1);  // y 192 ... 216
  // y 188 lies in the gap between the blocks, 184 to 192, so the box touches both from x 246 on.
  Actor& walker = PlaceWalker(0, 230, 188, 2.0, 1, 0);
  for (int frame = 0; frame < 60; ++frame) {
    const double x = walker.x;
    UpdateCharacters();
    ASSERT_EQ(walker.dir, 1) << "frame " << frame;
    ASSERT_EQ(walker.x, x + 2.0);
  }
  // 60 frames take it from 230 to 350, past 298, where its box leaves the blocks.
  EXPECT_GT(walker.x, CellLeft(9) + 10);
}

TEST_F(CharactersTest, AWalkerGoingUpBouncesAtTheTopAndIsRemovedBelowTheScreen) {
  Actor& walker = PlaceWalker(0, 176, 112, 0, 0, -2.0);
  double highest = walker.y;
  int frames = 0;
  while (walker.active && frames < 1000) {
    UpdateCharacters();
    highest = std::min(highest, walker.y);
    ++frames;
  }
  EXPECT_EQ(highest, 16.0);
  EXPECT_FALSE(walker.active);
  // At 480 it is still kept; the next step of 2 pixels removes it and leaves its last y in place.
  EXPECT_EQ(walker.y, 482.0);
  // 48 frames up to 16, then 233 frames down to 482.
  EXPECT_EQ(frames, 48 + 233);
}

struct ArrowCase {
  const char* name;
  int code;
  int hosei;
  // Expected after the arrow; the walker comes in with 2.0 and 0.
  double speed, vy;
};

TEST_F(CharactersTest, ArrowCentresSteerWalkersWhateverTheMarker) {
  const ArrowCase cases[] = {
      {"up", kArrowUp, -1, 0, -2.0},
      {"down", kArrowDown, -1, 0, 2.0},
      {"right", kArrowRight, -1, 2.0, 0},
      {"left", kArrowLeft, -1, -2.0, 0},
      {"left on a ladder cell", kArrowLeft, 11, -2.0, 0},
      {"left on a HARD-only cell in NORMAL", kArrowLeft, 1, -2.0, 0},
  };
  for (const ArrowCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartFixtureStage(1);
    PlaceHeroine(600, 400);
    PutBlock(8, kRow, c.code, 0, c.hosei);  // centre x 270 ... 274
    Actor& walker = PlaceWalker(0, 250, kRowCentre, 2.0, 1, 0);
    for (int frame = 0; frame < 5; ++frame) UpdateCharacters();  // x 260: the box reaches the centre
    EXPECT_EQ(walker.speed, c.speed);
    EXPECT_EQ(walker.vy, c.vy);
    // Even the left arrow leaves dir alone: it sends the walker back by making its speed negative.
    EXPECT_EQ(walker.dir, 1);
  }
}

TEST_F(CharactersTest, AfterALeftArrowTheWalkerMovesLeftFacingRightUntilABlockTurnsIt) {
  PutBlock(8, kRow, kArrowLeft);
  PutBlock(2, kRow, 1);  // x 64 ... 96
  Actor& walker = PlaceWalker(0, 250, kRowCentre, 2.0, 1, 0);
  for (int frame = 0; frame < 5; ++frame) UpdateCharacters();
  for (int frame = 0; frame < 10; ++frame) {
    const double x = walker.x;
    UpdateCharacters();
    EXPECT_EQ(walker.x, x - 2.0);
    EXPECT_EQ(walker.dir, 1);
  }
  while (walker.x > 106) UpdateCharacters();
  // The block reverses dir; with its negative speed it now walks right.
  EXPECT_EQ(walker.dir, 0);
  // It stands at 106, its box on the block's edge at 96. Subtracting the speed of -2.0 for dir 0
  // gives a step of +2.
  const double x = walker.x;
  UpdateCharacters();
  EXPECT_EQ(walker.x, x + 2.0);
}

struct WatcherCase {
  const char* name;
  bool liftedBlockBelow;
  int charge;
};

// A watcher on a block lifted into its box stands on the ground; one in the air loses its charge.
TEST_F(CharactersTest, TheWatcherFacesTheHeroineAndKeepsItsChargeOnlyOnTheGround) {
  const WatcherCase cases[] = {{"on a lifted block", true, 0}, {"in the air", false, -1}};
  for (const WatcherCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartFixtureStage(1);
    // Row 6 starts at y 192 and a lift of 2 raises the block by 8, so its top at 184 reaches into
    // the box of the watcher at y 176.
    if (c.liftedBlockBelow) PutBlock(9, kRow + 1, 1, 2);
    Actor& heroine = PlaceHeroine(100, 400);
    Actor& watcher = PlaceActor(0, kKindWatcher, CellLeft(9) + 16, kRowCentre);
    UpdateCharacters();
    EXPECT_EQ(watcher.dir, 0);
    EXPECT_EQ(watcher.charge, c.charge);
    heroine.x = 400;
    UpdateCharacters();
    EXPECT_EQ(watcher.dir, 1);
    EXPECT_EQ(watcher.anim, 0);
    EXPECT_EQ(watcher.x, CellLeft(9) + 16);
    EXPECT_EQ(watcher.y, kRowCentre);
  }
}

TEST_F(CharactersTest, TheRiseButtonLiftsKindFiveWithoutACeiling) {
  PutFloor(13);
  Actor& riser = PlaceActor(0, kKindRiser, 300, CellTop(13));
  SetButton(Button1, 2);
  UpdateCharacters();
  EXPECT_EQ(riser.vy, -0.1);
  EXPECT_TRUE(riser.floating);
  for (int frame = 0; frame < 300; ++frame) UpdateCharacters();
  EXPECT_EQ(riser.vy, -2.0);
  EXPECT_LT(riser.y, 0.0);
  // Leaving by the top does not remove it, unlike sinking below the screen.
  EXPECT_TRUE(riser.active);
}

TEST_F(CharactersTest, KindFiveSinksWhenReleasedAndIsRemovedBelowTheScreen) {
  Actor& riser = PlaceActor(0, kKindRiser, 300, 400);
  int frames = 0;
  while (riser.active && frames < 500) {
    UpdateCharacters();
    ++frames;
  }
  EXPECT_FALSE(riser.active);
  EXPECT_EQ(riser.vy, 2.0);
  EXPECT_GT(riser.y, 480.0);
  // It goes on the first frame past 480, and a step is at most 2 pixels, hence 482 at the most.
  EXPECT_LE(riser.y, 482.0);
}

TEST_F(CharactersTest, StillCharactersStayAndOnlySomeAnimate) {
  Actor& mole = PlaceActor(0, kKindMole, 100, 100);
  Actor& bomb = PlaceActor(1, kKindBomb, 200, 100);
  Actor& partner = PlaceActor(2, kKindPartner, 300, 100);
  Actor& other = PlaceActor(3, 12, 400, 100);
  Actor& gone = PlaceActor(4, kKindWalker, 500, 100);
  gone.speed = 2.0;
  gone.active = false;
  for (int frame = 0; frame < 25; ++frame) UpdateCharacters();
  EXPECT_EQ(mole.anim, 1);  // 24 then 1
  EXPECT_EQ(partner.anim, 1);
  EXPECT_EQ(other.anim, 1);
  EXPECT_EQ(bomb.anim, 0);
  // An inactive actor is skipped; 25 frames at 2.0 would have moved it 50 pixels.
  EXPECT_EQ(gone.x, 500.0);
  for (const Actor* a : {&mole, &bomb, &partner, &other}) {
    EXPECT_EQ(a->y, 100.0);
    EXPECT_EQ(a->vy, 0.0);
  }
}

}  // namespace
