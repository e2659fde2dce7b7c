// Stage start: slot resets, characters built from the cells, start cells, checkpoints and the music.
#include "play/StageStart.h"

#include <gtest/gtest.h>

#include "assets/FixtureFiles.h"
#include "platform/audio/Sound.h"
#include "platform/system/Clock.h"
#include "stages/StageFiles.h"
#include "state/GameState.h"

namespace {

int ActiveCount() {
  int n = 0;
  for (const Actor& a : game.actors) n += a.active ? 1 : 0;
  return n;
}

class StageStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    FillStageTables();
    FillBlockTypes();
    game.difficulty = 1;
    game.stageNumber = 1;  // one screen: record 1
    fixture::ClearStageRecord(game.stages[1]);
  }
  StageRecord& Screen0() { return game.stages[1]; }
};

TEST_F(StageStartTest, HeroineIsReadiedAndKeepsHerTryState) {
  Actor& h = game.heroine;
  h.kind = 5;
  h.speed = 3;
  h.vy = 1;
  h.floating = true;
  h.x = 100;
  h.y = 200;
  h.lives = 4;
  h.carrying = true;
  h.dir = 1;
  h.anim = 9;
  StartStage();
  EXPECT_EQ(h.kind, 0);
  EXPECT_TRUE(h.active);
  EXPECT_EQ(h.speed, 0);
  EXPECT_EQ(h.vy, 0);
  EXPECT_FALSE(h.floating);
  EXPECT_EQ(h.box[0], -10);
  EXPECT_EQ(h.box[1], 10);
  EXPECT_EQ(h.box[2], -40);
  EXPECT_EQ(h.box[3], 0);
  // No start cell: she stays where the last try left her.
  EXPECT_EQ(h.x, 100);
  EXPECT_EQ(h.y, 200);
  EXPECT_EQ(h.lives, 4);
  EXPECT_TRUE(h.carrying);
  EXPECT_EQ(h.dir, 1);
  EXPECT_EQ(h.anim, 9);
}

TEST_F(StageStartTest, SlotsAreResetButKeepTheirMotionFlags) {
  Actor& a = game.actors[150];
  a = Actor{};
  a.active = true;
  a.kind = 6;
  a.charge = -1;
  a.anim = 7;
  a.dir = 1;
  a.onGround = true;
  a.landTimer = 3;
  a.floating = true;
  a.carrying = true;
  a.missPop = true;
  StartStage();
  EXPECT_FALSE(a.active);
  EXPECT_EQ(a.kind, 1);
  EXPECT_EQ(a.x, 16.0);
  EXPECT_EQ(a.y, -100.0);
  EXPECT_EQ(a.charge, 0);
  EXPECT_EQ(a.anim, 0);
  EXPECT_FALSE(a.missPop);
  EXPECT_EQ(a.box[2], -10);
  EXPECT_EQ(a.box[3], 10);
  EXPECT_EQ(a.dir, 1);
  EXPECT_TRUE(a.onGround);
  EXPECT_EQ(a.landTimer, 3);
  EXPECT_TRUE(a.floating);
  EXPECT_TRUE(a.carrying);
  EXPECT_EQ(ActiveCount(), 0);
}

TEST_F(StageStartTest, WalkerTakesItsFirstDirectionFromParam) {
  struct Case {
    int param;
    double vy, speed;
    int dir;
  };
  const Case cases[] = {
      {0, -2.0, 0, 0}, {1, 2.0, 0, 0}, {2, 0, 2.0, 1}, {3, 0, 2.0, 0}, {7, 0, 0, 0}, {-1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.param);
    game.actors[0].dir = 0;
    Screen0().chara[3][4] = StageCell{3, c.param, 0};
    StartStage();
    const Actor& a = game.actors[0];
    ASSERT_TRUE(a.active);
    EXPECT_EQ(a.kind, 3);
    EXPECT_EQ(a.vy, c.vy);
    EXPECT_EQ(a.speed, c.speed);
    EXPECT_EQ(a.dir, c.dir);
  }
}

// Characters stand on their cell's centre; a lifted cell raises them 4 pixels per step.
TEST_F(StageStartTest, CharactersStandOnTheCentreOfTheirLiftedCell) {
  Screen0().chara[3][4] = StageCell{1, 0, 0};
  Screen0().chara[5][6] = StageCell{2, 0, 2};
  Screen0().chara[19][14] = StageCell{12, 0, 7};  // a kind without a rule still becomes an actor
  StartStage();
  ASSERT_EQ(ActiveCount(), 3);
  EXPECT_EQ(game.actors[0].kind, 1);
  EXPECT_EQ(game.actors[0].x, 3 * 32 + 16);
  EXPECT_EQ(game.actors[0].y, 4 * 32 + 16);
  EXPECT_EQ(game.actors[1].kind, 2);
  EXPECT_EQ(game.actors[1].x, 5 * 32 + 16);
  EXPECT_EQ(game.actors[1].y, 6 * 32 + 16 - 8);
  EXPECT_EQ(game.actors[2].kind, 12);
  EXPECT_EQ(game.actors[2].y, 14 * 32 + 16 - 28);
}

// A stage file from elsewhere may hold any lift; the character stays on its cell, lifted 0-7 steps.
TEST_F(StageStartTest, LiftsOutsideTheFormatTakeTheNearestEnd) {
  struct Case {
    int lift;
    double y;
  };
  const Case cases[] = {{8, 3 * 32 + 16 - 28},
                        {536870911, 3 * 32 + 16 - 28},
                        {2147483647, 3 * 32 + 16 - 28},
                        {-1, 3 * 32 + 16},
                        {-2147483647 - 1, 3 * 32 + 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lift);
    Screen0().chara[2][3] = StageCell{7, 0, c.lift};
    game.checkpointReached = true;  // the heroine starts on the goal character's cell too
    StartStage();
    EXPECT_EQ(game.actors[0].y, c.y);
    EXPECT_EQ(game.heroine.y, c.y);
  }
}

TEST_F(StageStartTest, MarkerDecidesWhichCharactersExist) {
  struct Case {
    int hosei, difficulty;
    bool present;
  };
  const Case cases[] = {{1, 1, false}, {1, 2, true},  {11, 1, false}, {11, 2, false},
                        {9, 2, false}, {0, 2, false}, {-1, 1, true},  {-1, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hosei " << c.hosei << " difficulty " << c.difficulty);
    game.difficulty = c.difficulty;
    Screen0().hosei[8][8].code = c.hosei;
    Screen0().chara[8][8] = StageCell{6, 0, 0};
    StartStage();
    EXPECT_EQ(ActiveCount(), c.present ? 1 : 0);
    if (c.present) {
      EXPECT_EQ(game.actors[0].kind, 6);
    }
  }
}

// Two start cells: the later in column-then-row order wins, whatever their lift or marker; a start
// cell on another screen is ignored.
TEST_F(StageStartTest, LaterStartCellWinsOnScreenZeroOnly) {
  game.stageNumber = 5;  // records 5 and 6
  fixture::ClearStageRecord(game.stages[5]);
  fixture::ClearStageRecord(game.stages[6]);
  game.stages[5].chara[3][12] = StageCell{0, 1, 0};
  game.stages[5].chara[5][2] = StageCell{0, 1, 3};
  game.stages[5].hosei[5][2].code = 11;
  game.stages[6].chara[10][10] = StageCell{0, 1, 0};
  StartStage();
  EXPECT_EQ(game.heroine.x, 5 * 32 + 16);
  EXPECT_EQ(game.heroine.y, 3 * 32);
  EXPECT_EQ(ActiveCount(), 0);
}

// An empty record is all zero: no live cells, but every cell is a start cell, the last one wins.
TEST_F(StageStartTest, AllZeroRecordOnlyPlacesTheHeroine) {
  Screen0() = StageRecord{};
  StartStage();
  EXPECT_EQ(ActiveCount(), 0);
  EXPECT_EQ(game.heroine.x, 19 * 32 + 16);
  EXPECT_EQ(game.heroine.y, 15 * 32);
}

// After the checkpoint the try starts at the goal character on screen 1, with the view on it, and
// the goal character is there again; the start cell no longer counts.
TEST_F(StageStartTest, CheckpointStartsAtTheGoalCharacter) {
  game.stageNumber = 5;
  fixture::ClearStageRecord(game.stages[5]);
  fixture::ClearStageRecord(game.stages[6]);
  game.stages[5].chara[2][13] = StageCell{0, 1, 0};
  game.stages[6].chara[4][6] = StageCell{7, 0, 1};
  game.stages[6].chara[9][9] = StageCell{1, 0, 0};

  StartStage();
  EXPECT_EQ(game.heroine.x, 2 * 32 + 16);
  EXPECT_EQ(game.heroine.y, 14 * 32);
  EXPECT_EQ(game.scroll[0], 0);

  game.checkpointReached = true;
  StartStage();
  EXPECT_EQ(game.heroine.x, 4 * 32 + 16 - 640);
  EXPECT_EQ(game.heroine.y, 6 * 32 + 16 - 4);
  EXPECT_EQ(game.scroll[0], 640);
  ASSERT_EQ(ActiveCount(), 2);
  EXPECT_EQ(game.actors[0].kind, 7);
  EXPECT_EQ(game.actors[0].x, game.heroine.x);
  EXPECT_EQ(game.actors[0].y, game.heroine.y);
  EXPECT_EQ(game.actors[1].x, 9 * 32 + 16 - 640);
}

TEST_F(StageStartTest, LastGoalCharacterInScanOrderIsTheCheckpoint) {
  game.checkpointReached = true;
  Screen0().chara[7][1] = StageCell{7, 0, 0};
  Screen0().chara[6][14] = StageCell{7, 0, 0};
  StartStage();
  EXPECT_EQ(game.heroine.x, 7 * 32 + 16);
  EXPECT_EQ(game.heroine.y, 1 * 32 + 16);
}

// Three full screens hold 900 characters; the table keeps the first 200 in scan order and the rest,
// the checkpoint among them, are left out.
TEST_F(StageStartTest, CharactersBeyondTheTableAreLeftOut) {
  game.stageNumber = 8;  // records 11, 12, 13
  for (int r : {11, 12, 13}) {
    fixture::ClearStageRecord(game.stages[r]);
    for (int col = 0; col < kStageColumns; ++col) {
      for (int row = 0; row < kStageRows; ++row) game.stages[r].chara[col][row] = StageCell{1, 0, 0};
    }
  }
  game.stages[12].chara[0][0] = StageCell{7, 0, 0};
  game.checkpointReached = true;
  game.heroine.x = 55;
  game.heroine.y = 66;
  StartStage();
  EXPECT_EQ(ActiveCount(), kActorCount);
  const Actor& last = game.actors[kActorCount - 1];  // the 200th: column 13, row 4 of screen 0
  EXPECT_EQ(last.x, 13 * 32 + 16);
  EXPECT_EQ(last.y, 4 * 32 + 16);
  EXPECT_EQ(game.heroine.x, 55);
  EXPECT_EQ(game.heroine.y, 66);
  EXPECT_EQ(game.scroll[0], 0);
}

TEST_F(StageStartTest, StageMusicLoopsAndConversationMusicStops) {
  fixture::WorkFolder folder({"sound"});
  WriteBytes("sound/stage.mp3", fixture::SilentWav(100));
  WriteBytes("sound/demo.mp3", fixture::SilentWav(100));
  HeadlessKit kit;
  game.sounds[kSoundStage] = LoadSoundFile("sound/stage.mp3", 3);
  game.sounds[kSoundConversation] = LoadSoundFile("sound/demo.mp3", 3);
  ASSERT_GT(game.sounds[kSoundStage], 0);
  ASSERT_GT(game.sounds[kSoundConversation], 0);
  PlaySoundHandle(game.sounds[kSoundConversation], kPlayLoop);

  StartStage();
  EXPECT_EQ(IsSoundPlaying(game.sounds[kSoundStage]), 1);
  EXPECT_EQ(IsSoundPlaying(game.sounds[kSoundConversation]), 0);
  SleepMs(60000);  // a looping play outlasts the sound's length
  EXPECT_EQ(IsSoundPlaying(game.sounds[kSoundStage]), 1);
}

}  // namespace
