// The heroine's controls, her rise and sink, landing, the view scroll, screen bounds and the ceiling.
#include "play/Motion.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "play/PlayFlowFixtures.h"

namespace {

// Drives the heroine with simulated buttons, one frame at a time, and compares her fields with
// numbers worked out by hand. The movement tests go through Step, while the table of controls
// calls ControlHeroine alone and the edge test asks TouchesCell directly. The heroine, the scroll
// and the cleared flag live in the shared game state, so the tables that put blocks start the
// stage anew for each case.
constexpr int kFloorRow = 13;
const double kFloorTop = CellTop(kFloorRow);  // 416

// The controls come first because they set the speeds that MoveActor applies in the same frame: at
// take-off vy becomes -0.1 and y is already 0.1 higher after this one call.
void Step() {
  ControlHeroine();
  MoveActor(game.heroine);
}

class MotionTest : public ::testing::Test {
 protected:
  void SetUp() override { StartFixtureStage(1); }
};

TEST_F(MotionTest, TakeOffThenRiseReachesTheLimitAfter38FramesInTheAir) {
  PutFloor(kFloorRow);
  Actor& h = PlaceHeroine(100, kFloorTop);
  SetButton(Button1, 2);

  Step();
  EXPECT_EQ(h.vy, -0.1);
  EXPECT_DOUBLE_EQ(h.y, kFloorTop - 0.1);
  EXPECT_TRUE(h.floating);
  EXPECT_EQ(h.anim, 1);

  for (int airborne = 1; airborne <= 38; ++airborne) {
    const double before = h.y;
    Step();
    EXPECT_NEAR(h.vy, -0.1 - 0.05 * airborne, 1e-9) << "frame " << airborne;
    EXPECT_DOUBLE_EQ(h.y, before + h.vy);
    EXPECT_FALSE(h.onGround);
    if (airborne < 38) {
      EXPECT_GT(h.vy, -2.0) << "frame " << airborne;
    }
  }
  // Compared exactly, though the steps to it, -0.1 - 38 × 0.05, were allowed a rounding error: the
  // limit must be -2.0 itself and not a sum close to it.
  EXPECT_EQ(h.vy, -2.0);
  Step();
  EXPECT_EQ(h.vy, -2.0);
  // anim counts every rising frame and wraps after 24.
  EXPECT_EQ(h.anim, 40 - 24);
}

TEST_F(MotionTest, ReleasedInTheAirSheSinksUpToTwoPixelsPerFrame) {
  Actor& h = PlaceHeroine(100, 200);
  for (int frame = 1; frame <= 45; ++frame) {
    Step();
    // 0.05 a frame reaches the limit on frame 40; the last five frames show that it holds.
    EXPECT_NEAR(h.vy, std::min(0.05 * frame, 2.0), 1e-9) << "frame " << frame;
    EXPECT_TRUE(h.floating);
  }
  // Exactly 2.0: the drawing tells the sinking pose by it.
  EXPECT_EQ(h.vy, 2.0);
}

TEST_F(MotionTest, StandingWithoutButtonsStaysPut) {
  PutFloor(kFloorRow);
  Actor& h = PlaceHeroine(100, kFloorTop);
  for (int frame = 0; frame < 200; ++frame) Step();
  EXPECT_EQ(h.y, kFloorTop);
  EXPECT_EQ(h.vy, 0.0);
  EXPECT_TRUE(h.onGround);
}

// The landing frame sets landTimer; the next frame ignores the controls and keeps her speed.
TEST_F(MotionTest, LandingPausesTheControlsForOneFrame) {
  PutFloor(kFloorRow);
  Actor& h = PlaceHeroine(100, kFloorTop - 1);
  h.vy = 2.0;
  h.floating = true;
  h.speed = 2.0;
  SetButton(Right, 2);

  Step();  // feet pass the floor's top
  // 415 + 2 = 417: she may overshoot by a pixel for one frame, and the next Step finds the floor
  // and pulls her back to 416.
  EXPECT_EQ(h.y, kFloorTop + 1);
  EXPECT_FALSE(h.onGround);
  Step();  // landing
  EXPECT_TRUE(h.onGround);
  EXPECT_EQ(h.y, kFloorTop);
  EXPECT_EQ(h.landTimer, 1);
  EXPECT_FALSE(h.floating);
  EXPECT_EQ(h.vy, 0.0);

  SetButton(Right, 0);
  SetButton(Left, 1);
  const double x = h.x;
  Step();  // controls ignored: no turn, still moving right at 2
  EXPECT_EQ(h.dir, 1);
  EXPECT_EQ(h.x, x + 2.0);
  EXPECT_EQ(h.landTimer, 0);
  Step();  // now she turns, keeping her speed
  EXPECT_EQ(h.dir, 0);
  EXPECT_EQ(h.x, x);
}

TEST_F(MotionTest, TurningKeepsTheSpeedOnTheTurningFrame) {
  PutFloor(kFloorRow);
  Actor& h = PlaceHeroine(300, kFloorTop);
  h.speed = 2.0;
  h.anim = 7;
  SetButton(Left, 1);
  Step();
  EXPECT_EQ(h.dir, 0);
  EXPECT_EQ(h.anim, 1);
  EXPECT_EQ(h.x, 298);
  SetButton(Button2, 2);
  Step();
  // She already faces left now, so the slow walk takes effect at once: 298 - 1 = 297.
  EXPECT_EQ(h.speed, 1.0);
  EXPECT_EQ(h.x, 297);
}

struct SpeedCase {
  const char* name;
  bool left, right, button2, floating;
  int dirBefore;
  double speedBefore;
  double speedAfter;
  int dirAfter;
};

TEST_F(MotionTest, ControlsSetSpeedAndFacing) {
  const SpeedCase cases[] = {
      {"walk right", false, true, false, false, 1, 0.0, 2.0, 1},
      {"slow walk left", true, false, true, false, 0, 2.0, 1.0, 0},
      {"both directions act as left", true, true, false, false, 0, 0.0, 2.0, 0},
      {"ground, nothing held: stop at once", false, false, false, false, 1, 2.0, 0.0, 1},
      {"air, nothing held: glide slowdown", false, false, false, true, 1, 2.0, 1.99, 1},
      {"brake on the ground", false, false, true, false, 1, 2.0, 1.9, 1},
      {"brake in the air beats the glide", false, false, true, true, 1, 2.0, 1.9, 1},
      {"brake never goes below 0", false, false, true, false, 1, 0.05, 0.0, 1},
      {"glide never goes below 0", false, false, false, true, 1, 0.005, 0.0, 1},
  };
  for (const SpeedCase& c : cases) {
    SCOPED_TRACE(c.name);
    Actor& h = PlaceHeroine(300, 200);
    h.dir = c.dirBefore;
    h.speed = c.speedBefore;
    h.floating = c.floating;
    // Buttons set for one case would otherwise count in the next.
    ReleaseAllButtons();
    SetButton(Left, c.left ? 2 : 0);
    SetButton(Right, c.right ? 2 : 0);
    SetButton(Button2, c.button2 ? 2 : 0);
    ControlHeroine();
    // The brake takes off 0.1 a frame and the glide 0.01, both stopping at 0, so 0.05 - 0.1 gives
    // 0.0. A held direction sets its full 2.0, or 1.0 with Button2, without building up.
    EXPECT_NEAR(h.speed, c.speedAfter, 1e-12);
    EXPECT_EQ(h.dir, c.dirAfter);
  }
}

TEST_F(MotionTest, TheCeilingHoldsHerFeetAtSixty) {
  Actor& h = PlaceHeroine(100, 61);
  h.vy = -2.0;
  SetButton(Button1, 3);
  Step();
  // 61 - 2 would be 59; she is held at 60 while vy keeps its rising value.
  EXPECT_EQ(h.y, 60.0);
  EXPECT_EQ(h.vy, -2.0);
  Step();
  EXPECT_EQ(h.y, 60.0);
}

TEST_F(MotionTest, RisingIntoABlockFromBelowPassesThrough) {
  PutBlock(3, 8, 2);  // full cell 256 ... 288
  Actor& h = PlaceHeroine(100, 330);
  h.vy = -2.0;
  SetButton(Button1, 3);
  // From 330 she rises to 210, so her feet cross the whole cell from 288 to 256, and none of it
  // may count as ground on the way up.
  for (int frame = 0; frame < 60; ++frame) {
    Step();
    EXPECT_FALSE(h.onGround) << "frame " << frame;
  }
  EXPECT_LT(h.y, CellTop(8));
}

TEST_F(MotionTest, WalkingIntoABlockFromTheSidePassesThrough) {
  PutFloor(kFloorRow);
  // This block fills x 192 to 224 and y 384 to 416, in the way of her box, which spans y 376 to
  // 416.
  PutBlock(6, kFloorRow - 1, 2);
  Actor& h = PlaceHeroine(150, kFloorTop);
  SetButton(Right, 2);
  for (int frame = 0; frame < 60; ++frame) Step();
  EXPECT_GT(h.x, CellLeft(7) + 10);
  EXPECT_EQ(h.y, kFloorTop);
}

struct LandingCase {
  const char* name;
  // Difficulty 1 is NORMAL and 2 is HARD. With hosei -1 the code alone decides whether she lands;
  // the other markers in the table can take the block away.
  int code, lift, hosei, difficulty;
  bool lands;
  // The cell's top less 4 pixels per lift step: 320 - 7 × 4 = 292. Not looked at when lands is
  // false.
  double top;  // where her feet stop when she lands
};

TEST_F(MotionTest, SheLandsOnlyOnLiveLandingBlocks) {
  // clang-format off
  const LandingCase cases[] = {
      {"ordinary block", 1, 0, -1, 1, true, 320},
      {"goal block", 0, 0, -1, 1, true, 320},
      {"full-cell block", 2, 0, -1, 1, true, 320},
      {"lift 7 lands 28 pixels higher", 1, 7, -1, 1, true, 292},
      {"goal block with lift 3", 0, 3, -1, 1, true, 308},
      {"HARD-only block in NORMAL", 1, 0, 1, 1, false, 0},
      {"HARD-only block in HARD", 1, 0, 1, 2, true, 320},
      {"ladder cell in HARD", 1, 0, 11, 2, false, 0},
      {"ladder behind a block", 1, 0, 9, 1, false, 0},
      {"arrow block", 6, 0, -1, 1, false, 0},
      {"big-enemy marker", 33, 0, -1, 1, false, 0},
  };
  // clang-format on
  for (const LandingCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartFixtureStage(1, c.difficulty);
    PutBlock(5, 10, c.code, c.lift, c.hosei);
    Actor& h = PlaceHeroine(CellLeft(5) + 16, 250);
    h.vy = 2.0;
    h.floating = true;
    // Sinking 2 pixels a frame from 250 she would reach 370, below every top in the table, so a
    // block that fails to hold her leaves her past 340.
    for (int frame = 0; frame < 60; ++frame) Step();
    if (c.lands) {
      EXPECT_TRUE(h.onGround);
      EXPECT_EQ(h.y, c.top);
      EXPECT_EQ(h.vy, 0.0);
    } else {
      EXPECT_FALSE(h.onGround);
      EXPECT_GT(h.y, 340);
    }
  }
}

struct GoalCase {
  const char* name;
  bool carrying;
  bool standing;  // already on the goal with vy 0, else sinking onto it
  bool cleared;
};

TEST_F(MotionTest, TheGoalBlockClearsOnlyWhileCarrying) {
  const GoalCase cases[] = {
      {"landing without a partner", false, false, false},
      {"standing without a partner", false, true, false},
      {"landing with a partner", true, false, true},
      {"standing with a partner", true, true, true},
  };
  for (const GoalCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartFixtureStage(1);
    PutBlock(5, 10, 0);
    // From 319 the first Step takes her to 321 and the second lands her on 320; a case that starts
    // standing needs only one.
    Actor& h = PlaceHeroine(CellLeft(5) + 16, c.standing ? 320 : 319);
    h.carrying = c.carrying;
    h.vy = c.standing ? 0.0 : 2.0;
    Step();
    if (!c.standing) Step();
    EXPECT_TRUE(h.onGround);
    EXPECT_EQ(game.stageCleared, c.cleared);
  }
}

TEST_F(MotionTest, MovingLeftTheViewHoldsHerAtScreenX200UntilTheLastScreen) {
  StartFixtureStage(5);  // two screens
  PutFloor(kFloorRow, 0, 19, 0);
  PutFloor(kFloorRow, 0, 19, 1);
  Actor& h = PlaceHeroine(300, kFloorTop);
  SetButton(Left, 2);
  int lastScroll = 0;
  // Her x turns negative on the second screen; x + scroll is her place in the view. She needs
  // about 50 frames to reach 200, 320 while the view scrolls 640 pixels and 92 more to the bound
  // at 16.
  for (int frame = 0; frame < 700; ++frame) {
    Step();
    const int scroll = game.scroll[0];
    EXPECT_GE(scroll, lastScroll);
    EXPECT_LE(scroll, 640);
    if (scroll > 0 && scroll < 640) {
      EXPECT_NEAR(h.x + scroll, 200, 1.0) << "frame " << frame;
    }
    lastScroll = scroll;
  }
  EXPECT_EQ(game.scroll[0], 640);
  EXPECT_EQ(h.x + game.scroll[0], 16.0);

  // Back to the right: the view follows past screen x 440 until it reaches screen 0.
  SetButton(Left, 0);
  SetButton(Right, 2);
  // 212 frames to screen x 440, 320 with the view moving and 92 on to 624 make 624 of the 700.
  for (int frame = 0; frame < 700; ++frame) {
    Step();
    const int scroll = game.scroll[0];
    EXPECT_LE(scroll, lastScroll);
    if (scroll > 0 && scroll < 640) {
      EXPECT_NEAR(h.x + scroll, 440, 2.0) << "frame " << frame;
    }
    lastScroll = scroll;
  }
  EXPECT_EQ(game.scroll[0], 0);
  EXPECT_EQ(h.x, 624.0);
}

TEST_F(MotionTest, OnOneScreenTheViewStaysAndSheIsHeldWithinTheScreen) {
  PutFloor(kFloorRow);
  Actor& h = PlaceHeroine(100, kFloorTop);
  SetButton(Left, 2);
  for (int frame = 0; frame < 100; ++frame) Step();
  EXPECT_EQ(game.scroll[0], 0);
  EXPECT_EQ(h.x, 16.0);
  SetButton(Left, 0);
  SetButton(Right, 2);
  // The way from 16 to 624 takes 304 frames; both bounds keep her 16 pixels inside the 640 of the
  // screen.
  for (int frame = 0; frame < 400; ++frame) Step();
  EXPECT_EQ(game.scroll[0], 0);
  EXPECT_EQ(h.x, 624.0);
}

struct TouchCase {
  double x, y;
  int lift;
  bool touches;
};

// The heroine's box is x - 10 ... x + 10, y - 40 ... y; an ordinary block at (5, 5) is 160 ... 192 by
// 160 ... 184, raised by 4 per lift step. Every edge counts.
TEST_F(MotionTest, TouchesCellIncludesEveryEdge) {
  // Touching values put her box exactly on an edge and missing ones half a pixel outside: 150 + 10
  // = 160 is the block's left, 224 - 40 = 184 its bottom. Lift 2 moves the block up by 8, so the
  // limits for y become 152 and 216.
  const TouchCase cases[] = {
      {150, 170, 0, true}, {149.5, 170, 0, false}, {202, 170, 0, true}, {202.5, 170, 0, false},
      {176, 160, 0, true}, {176, 159.5, 0, false}, {176, 224, 0, true}, {176, 224.5, 0, false},
      {176, 152, 2, true}, {176, 151.5, 2, false}, {176, 216, 2, true}, {176, 216.5, 2, false},
  };
  for (const TouchCase& c : cases) {
    const Actor& h = PlaceHeroine(c.x, c.y);
    EXPECT_EQ(TouchesCell(h, 1, c.lift, 5, 5, 0), c.touches) << "x " << c.x << " y " << c.y << " lift " << c.lift;
  }
  // Screen 1 lies 640 pixels to the left of screen 0.
  EXPECT_TRUE(TouchesCell(PlaceHeroine(150 - 640, 170), 1, 0, 5, 5, 1));
  // On screen 1 the cell spans x -480 to -448, so the x that touched it on screen 0 is far away.
  EXPECT_FALSE(TouchesCell(PlaceHeroine(150, 170), 1, 0, 5, 5, 1));
}

}  // namespace
