// The rules of a play frame: touching, the contact order, fall-out, clear and pause, the miss fall and the hop.
#include "play/Rules.h"

#include <gtest/gtest.h>

#include "platform/video/Window.h"
#include "play/Motion.h"
#include "play/PlayFlowFixtures.h"
#include "support/TestSupport.h"

namespace {

class RulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartFixtureStage(1);
    game.func_state = kScenePlay;
  }
  HeadlessKit kit;
};

struct TouchCase {
  double dx, dy;  // the character's centre relative to the heroine's feet
  bool touches;
};

// The boxes meet when the centres are at most 20 apart across, and the character's centre lies from
// 50 above to 10 below her feet; every edge counts.
TEST_F(RulesTest, TouchesIncludesEveryEdge) {
  const TouchCase cases[] = {
      {20, 0, true},     {20.5, 0, false}, {-20, 0, true},   {-20.5, 0, false}, {0, -50, true},
      {0, -50.5, false}, {0, 10, true},    {0, 10.5, false}, {20, -50, true},   {-20, 10, true},
  };
  const Actor& h = PlaceHeroine(300, 300);
  for (const TouchCase& c : cases) {
    const Actor& a = PlaceActor(0, kKindMole, 300 + c.dx, 300 + c.dy);
    EXPECT_EQ(Touches(h, a), c.touches) << "dx " << c.dx << " dy " << c.dy;
  }
}

struct ContactCase {
  const char* name;
  int firstKind, secondKind;
  int scene;
  bool carrying;
  bool firstActive, secondActive;
  bool checkpoint;
};

// Slots are tested in table order and a harmful touch stops the loop.
TEST_F(RulesTest, ContactsActInSlotOrder) {
  const ContactCase cases[] = {
      {"partner before enemy", kKindPartner, kKindMole, kSceneMiss, true, false, true, false},
      {"enemy before partner", kKindMole, kKindPartner, kSceneMiss, false, true, true, false},
      {"goal character and partner", kKindGoalCharacter, kKindPartner, kScenePlay, true, false, false, true},
      {"watcher never counts", kKindWatcher, kKindWatcher, kScenePlay, false, true, true, false},
      {"bomb", kKindBomb, kKindWatcher, kSceneMiss, false, true, true, false},
      {"walker", kKindWalker, kKindWatcher, kSceneMiss, false, true, true, false},
      {"a kind without a rule", 9, kKindWatcher, kSceneMiss, false, true, true, false},
  };
  for (const ContactCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartFixtureStage(1);
    game.func_state = kScenePlay;
    PutFloor(13);
    PlaceHeroine(300, CellTop(13));
    Actor& first = PlaceActor(0, c.firstKind, 305, CellTop(13) - 20);
    Actor& second = PlaceActor(1, c.secondKind, 295, CellTop(13) - 20);
    PlayFrame();
    EXPECT_EQ(game.func_state, c.scene);
    EXPECT_EQ(game.heroine.carrying, c.carrying);
    EXPECT_EQ(first.active, c.firstActive);
    EXPECT_EQ(second.active, c.secondActive);
    EXPECT_EQ(game.checkpointReached, c.checkpoint);
    if (c.scene == kSceneMiss) {
      EXPECT_EQ(game.sceneTimer, 240);
      EXPECT_TRUE(game.heroine.missPop);
    }
  }
}

TEST_F(RulesTest, FallOutStartsBelow535) {
  const struct {
    double startY;
    int scene;
  } cases[] = {{533.0, kScenePlay}, {533.5, kSceneMiss}};
  for (const auto& c : cases) {
    StartFixtureStage(1);
    game.func_state = kScenePlay;
    Actor& h = PlaceHeroine(300, c.startY);
    h.vy = 2.0;  // sinking at full speed: 2 pixels this frame
    h.floating = true;
    PlayFrame();
    EXPECT_EQ(h.y, c.startY + 2.0);
    EXPECT_EQ(game.func_state, c.scene) << "feet at " << h.y;
    EXPECT_EQ(h.missPop, c.scene == kSceneMiss);
  }
}

struct OutcomeCase {
  const char* name;
  bool enemy, carrying, pause;
  int scene;
};

// Later writes win: a pause overrides a clear, a clear overrides a miss by touch.
TEST_F(RulesTest, OutcomesOfOneFrameFollowTheOrderOfTheFrame) {
  const OutcomeCase cases[] = {
      {"nothing", false, false, false, kScenePlay},
      {"enemy", true, false, false, kSceneMiss},
      {"goal with partner", false, true, false, kSceneStageClear},
      {"enemy and goal with partner", true, true, false, kSceneStageClear},
      {"enemy and pause", true, false, true, kScenePause},
      {"goal with partner and pause", false, true, true, kScenePause},
      {"pause", false, false, true, kScenePause},
  };
  for (const OutcomeCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartFixtureStage(1);
    game.func_state = kScenePlay;
    game.pauseChoice = 1;
    PutBlock(5, 10, kBlockGoal);
    Actor& h = PlaceHeroine(CellLeft(5) + 16, CellTop(10));
    h.carrying = c.carrying;
    Actor& bystander = PlaceActor(0, kKindMole, 600, 100);
    bystander.anim = 9;
    if (c.enemy) PlaceActor(1, kKindMole, h.x, h.y - 20);
    SetButton(Button4, c.pause ? 1 : 0);
    PlayFrame();
    EXPECT_EQ(game.func_state, c.scene);
    if (c.scene == kScenePause) {
      EXPECT_EQ(game.pauseChoice, 0);
    }
    // The clear resets every character's animation even when the pause wins.
    EXPECT_EQ(bystander.anim, c.carrying ? 0 : 10);
  }
}

TEST_F(RulesTest, AHeldPauseButtonDoesNotPauseAgain) {
  PutFloor(13);
  PlaceHeroine(300, CellTop(13));
  SetButton(Button4, 2);
  PlayFrame();
  EXPECT_EQ(game.func_state, kScenePlay);
}

// A window that loses the focus pauses play as a new press of the pause button does, in that frame only.
TEST_F(RulesTest, LosingTheWindowFocusPausesPlay) {
  PutFloor(13);
  PlaceHeroine(300, CellTop(13));
  game.pauseChoice = 1;
  LoseWindowFocus();
  ASSERT_EQ(PumpMessages(), 0);
  PlayFrame();
  EXPECT_EQ(game.func_state, kScenePause);
  EXPECT_EQ(game.pauseChoice, 0);
  game.func_state = kScenePlay;
  ASSERT_EQ(PumpMessages(), 0);
  PlayFrame();
  EXPECT_EQ(game.func_state, kScenePlay);
}

// Standing with vy 0 on the goal counts: a partner picked up there clears the stage on the next frame.
TEST_F(RulesTest, PickingUpAPartnerWhileStandingOnTheGoalClearsOnTheNextFrame) {
  PutBlock(5, 10, kBlockGoal);
  PlaceHeroine(CellLeft(5) + 16, CellTop(10));
  Actor& partner = PlaceActor(0, kKindPartner, CellLeft(5) + 26, CellTop(10) - 16);
  PlayFrame();
  EXPECT_TRUE(game.heroine.carrying);
  EXPECT_FALSE(partner.active);
  EXPECT_FALSE(game.stageCleared);
  EXPECT_EQ(game.func_state, kScenePlay);
  PlayFrame();
  EXPECT_TRUE(game.stageCleared);
  EXPECT_EQ(game.func_state, kSceneStageClear);
  EXPECT_EQ(game.sceneTimer, 240);
}

TEST_F(RulesTest, TheMissFallPopsUpThenFallsThroughBlocks) {
  PutFloor(10);
  Actor& h = PlaceHeroine(300, CellTop(10));
  h.missPop = true;
  h.landTimer = 1;
  MissFall(h);
  EXPECT_DOUBLE_EQ(h.vy, -5.6);
  EXPECT_DOUBLE_EQ(h.y, CellTop(10) - 5.6);
  EXPECT_FALSE(h.missPop);
  EXPECT_EQ(h.landTimer, 0);
  for (int frame = 2; frame <= 60; ++frame) {
    MissFall(h);
    EXPECT_NEAR(h.vy, -6.0 + 0.4 * frame, 1e-9);
    EXPECT_FALSE(h.onGround);
  }
  // No limit on the speed of the fall.
  EXPECT_GT(h.vy, 17.0);
  EXPECT_GT(h.y, 480.0);
}

// After each landing she stands for 5 frames and hops again; a standing start hops at once.
TEST_F(RulesTest, TheCelebrationHopRepeatsWithAPauseOnTheGround) {
  PutBlock(5, 10, kBlockGoal, 0, 11);  // a closed cell still carries the hop
  Actor& h = PlaceHeroine(CellLeft(5) + 16, CellTop(10));
  h.missPop = true;
  CelebrationHop(h);
  EXPECT_EQ(h.vy, -5.5);
  EXPECT_EQ(h.y, CellTop(10) - 5.5);
  EXPECT_FALSE(h.missPop);

  int airborne = 0;
  do {
    CelebrationHop(h);
    ++airborne;
  } while (!h.onGround && airborne < 100);
  EXPECT_GT(airborne, 20);
  ASSERT_TRUE(h.onGround);
  EXPECT_EQ(h.y, CellTop(10));
  EXPECT_EQ(h.landTimer, 5);
  int standing = 1;
  for (;;) {
    CelebrationHop(h);
    if (h.vy != 0) break;
    ++standing;
  }
  EXPECT_EQ(standing, 5);
  EXPECT_EQ(h.vy, -5.5);
}

}  // namespace
