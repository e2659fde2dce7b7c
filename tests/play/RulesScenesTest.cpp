// The play-flow scene rows: game start, intro, miss and lives, game over, pause, stage clear and progress.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "app/SceneTable.h"
#include "platform/video/Window.h"
#include "play/Motion.h"
#include "play/PlayFlowFixtures.h"
#include "play/PlayRows.h"
#include "play/Rules.h"
#include "support/TestSupport.h"

namespace {

class RulesScenesTest : public ::testing::Test {
 protected:
  void SetUp() override { StartFixtureStage(1); }
  void HoldSpace(bool held) { game.KeyPressCount[kKeySpace] = held ? 3 : 0; }
  HeadlessKit kit;
};

struct GameStartCase {
  int stage;
  int scene;
};

TEST_F(RulesScenesTest, GameStartSetsLivesAndTheOpeningConversationForStageOne) {
  const GameStartCase cases[] = {{1, kSceneConversation}, {2, kSceneStageIntro}, {0, kSceneStageIntro}};
  for (const GameStartCase& c : cases) {
    SCOPED_TRACE(c.stage);
    StartFixtureStage(c.stage);
    game.conversationScript[0][0].wait = 7;
    game.conversationPos = ConversationPos{3, 4, 5, 1};
    game.heroine.lives = 2;
    // What the last game left: a checkpoint and a clear the pause took over.
    game.checkpointReached = true;
    game.stageCleared = true;
    game.func_state = kSceneGameStart;
    RunGameStartRow();
    EXPECT_FALSE(game.checkpointReached);
    EXPECT_FALSE(game.stageCleared);
    EXPECT_EQ(game.func_state, c.scene);
    EXPECT_EQ(game.heroine.lives, 10);
    EXPECT_EQ(game.sceneTimer, 60);
    EXPECT_EQ(game.conversationPos.scene, 0);
    EXPECT_EQ(game.conversationPos.line, 0);
    EXPECT_EQ(game.conversationPos.wait, 7);
    EXPECT_EQ(game.conversationPos.released, 0);
    if (c.scene == kSceneConversation) {
      EXPECT_EQ(game.conversationReturn, kSceneStageIntro);
    }
  }
}

TEST_F(RulesScenesTest, TheIntroLastsSixtyFramesAndDropsThePartner) {
  game.sceneTimer = 60;
  game.heroine.carrying = true;
  game.func_state = kSceneStageIntro;
  for (int frame = 1; frame < 60; ++frame) {
    RunStageIntroRow();
    ASSERT_EQ(game.func_state, kSceneStageIntro) << "frame " << frame;
    EXPECT_FALSE(game.heroine.carrying);
  }
  RunStageIntroRow();
  EXPECT_EQ(game.func_state, kSceneStageSetup);
}

struct MissCase {
  const char* name;
  int livesBefore;
  bool space;
  int frames;  // frames until the scene moves on
  int scene;
};

TEST_F(RulesScenesTest, AMissUsesALifeAndTheLastOneEndsTheGame) {
  const MissCase cases[] = {
      {"timed out", 3, false, 240, kSceneStageIntro},
      {"skipped with Space", 3, true, 1, kSceneStageIntro},
      {"one life left", 1, true, 1, kSceneStageIntro},
      {"no life left", 0, true, 1, kSceneGameOver},
  };
  for (const MissCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartFixtureStage(1);
    PlaceHeroine(300, 300).lives = c.livesBefore;
    game.heroine.missPop = true;
    game.sceneTimer = 240;
    game.func_state = kSceneMiss;
    HoldSpace(c.space);
    int frames = 0;
    while (game.func_state == kSceneMiss && frames < 300) {
      RunMissRow();
      ++frames;
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(game.func_state, c.scene);
    EXPECT_EQ(game.heroine.lives, c.livesBefore - 1);
    EXPECT_EQ(game.sceneTimer, 60);
  }
}

TEST_F(RulesScenesTest, GameOverHonoursTheKeyOnlyAfterSixtyFrames) {
  const struct {
    const char* name;
    bool space;
    int button1;
  } cases[] = {{"Space", true, 0}, {"decide held", false, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    game.sceneTimer = 60;
    game.func_state = kSceneGameOver;
    HoldSpace(c.space);
    SetButton(Button1, c.button1);
    for (int frame = 1; frame < 60; ++frame) RunGameOverRow();
    EXPECT_EQ(game.func_state, kSceneGameOver);
    RunGameOverRow();
    EXPECT_EQ(game.func_state, kSceneTitle);
  }
  game.sceneTimer = 0;
  game.func_state = kSceneGameOver;
  HoldSpace(false);
  SetButton(Button1, 0);
  RunGameOverRow();
  EXPECT_EQ(game.func_state, kSceneGameOver);
}

TEST_F(RulesScenesTest, ThePauseMenuTogglesOnNewPressesAndLeadsBackOrAway) {
  PlaceHeroine(300, 300);
  Actor& walker = PlaceActor(0, kKindWalker, 100, 100);
  walker.speed = 2.0;
  game.quitTarget = kSceneSlotList;
  game.func_state = kScenePause;
  game.pauseChoice = 0;

  SetButton(Right, 1);
  RunPauseRow();
  EXPECT_EQ(game.pauseChoice, 1);
  SetButton(Right, 2);  // held, not newly pressed
  RunPauseRow();
  EXPECT_EQ(game.pauseChoice, 1);
  SetButton(Right, 0);
  SetButton(Left, 1);
  RunPauseRow();
  EXPECT_EQ(game.pauseChoice, 0);
  EXPECT_EQ(walker.x, 100.0);  // nothing moves while paused
  EXPECT_EQ(game.func_state, kScenePause);

  SetButton(Left, 0);
  SetButton(Button1, 1);
  RunPauseRow();
  EXPECT_EQ(game.func_state, kScenePlay);

  game.func_state = kScenePause;
  game.pauseChoice = 1;
  RunPauseRow();
  EXPECT_EQ(game.func_state, kSceneSlotList);
}

TEST_F(RulesScenesTest, PauseAfterAMissInTheSameFrameContinuesPlay) {
  PutFloor(13);
  PlaceHeroine(300, CellTop(13));
  PlaceActor(0, kKindMole, 300, CellTop(13) - 20);
  game.func_state = kScenePlay;
  SetButton(Button4, 1);
  RunPlayRow();
  EXPECT_EQ(game.func_state, kScenePause);
  SetButton(Button4, 0);
  SetButton(Button1, 1);
  RunPauseRow();
  EXPECT_EQ(game.func_state, kScenePlay);
}

struct FocusCase {
  const char* name;
  int scene;
  bool fallOut;  // the focus goes in the play frame in which the heroine sinks out of the screen
  bool pauses;
};

// Runs frames from the current scene until a play frame has run; false when none ran within the limit.
bool RunUntilAPlayFrameRan() {
  for (int frame = 0; frame < 400; ++frame) {
    const bool play = game.func_state == kScenePlay;
    EXPECT_EQ(PumpMessages(), 0);
    RunScene();
    if (play) return true;
  }
  return false;
}

// A focus lost in any frame of a try (the intro, the set-up, the miss screen, a fall-out frame) pauses play as soon
// as it resumes, instead of play running on unseen. The clear screen, the conversation and the title wait for a key
// anyway: a focus lost there is forgotten.
TEST_F(RulesScenesTest, FocusLostAnywhereInATryPausesPlayWhenItResumes) {
  const FocusCase cases[] = {
      {"stage intro", kSceneStageIntro, false, true},
      {"stage set-up", kSceneStageSetup, false, true},
      {"miss screen", kSceneMiss, false, true},
      {"fall-out frame", kScenePlay, true, true},
      {"stage clear", kSceneStageClear, false, false},
      {"conversation", kSceneConversation, false, false},
      {"title", kSceneTitle, false, false},
  };
  for (const FocusCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartFixtureStage(2);
    PutFloor(13);
    PutCharacter(9, 12, kKindHeroine);  // where each new try puts her
    if (c.fallOut) PlaceHeroine(300, kFallOutLine + 10);
    game.heroine.lives = 3;
    game.func_state = c.scene;
    game.sceneTimer = c.scene == kSceneMiss ? 2 : 60;
    LoseWindowFocus();
    ASSERT_EQ(PumpMessages(), 0);
    RunScene();
    if (c.fallOut) {
      EXPECT_EQ(game.func_state, kSceneMiss);
    }
    if (c.pauses) {
      ASSERT_TRUE(RunUntilAPlayFrameRan());
      EXPECT_EQ(game.func_state, kScenePause);
      game.func_state = kScenePlay;  // "continue": the loss was used up
    } else {
      game.func_state = kScenePlay;
    }
    PlaceHeroine(300, CellTop(13));
    ASSERT_EQ(PumpMessages(), 0);
    RunScene();
    EXPECT_EQ(game.func_state, kScenePlay);
  }
}

// Only airborne characters move on the clear screen, and the watcher does not turn there.
TEST_F(RulesScenesTest, TheClearScreenMovesOnlyAirborneCharacters) {
  PutBlock(5, 10, kBlockGoal);
  PlaceHeroine(CellLeft(5) + 16, CellTop(10));
  Actor& flying = PlaceActor(0, kKindWalker, 100, 100);
  flying.speed = 2.0;
  flying.dir = 1;
  Actor& standing = PlaceActor(1, kKindWalker, 200, 100);
  standing.speed = 2.0;
  standing.dir = 1;
  standing.onGround = true;
  Actor& watcher = PlaceActor(2, kKindWatcher, 300, 300);  // right of her, facing right
  watcher.dir = 1;
  game.sceneTimer = 240;
  game.func_state = kSceneStageClear;
  RunStageClearRow();
  EXPECT_EQ(flying.x, 102.0);
  EXPECT_EQ(flying.anim, 1);
  EXPECT_EQ(standing.x, 200.0);
  EXPECT_EQ(standing.anim, 0);
  EXPECT_EQ(watcher.dir, 1);
  EXPECT_EQ(game.heroine.vy, -5.5);
  EXPECT_EQ(game.sceneTimer, 239);
}

struct ClearCase {
  int stage, difficulty, progressBefore;
  int progressAfter, nextStage, nextDifficulty;
};

// Progress entries only rise, and only for stages 1-3; after stage 4 the story goes on with HARD stage 1.
TEST_F(RulesScenesTest, TheEndOfTheClearScreenRecordsAndSavesProgress) {
  const ClearCase cases[] = {
      {1, 1, 0, 1, 2, 1}, {3, 1, 2, 3, 4, 1}, {2, 1, 3, 3, 3, 1}, {4, 1, 3, 3, 1, 2},
      {4, 2, 1, 1, 1, 2}, {2, 2, 1, 2, 3, 2}, {0, 1, 0, 0, 1, 1},
  };
  TempDir dir;
  std::filesystem::create_directories(dir / "save");
  ScopedWorkdir workdir(dir.path());
  for (const ClearCase& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage) + " difficulty " + std::to_string(c.difficulty));
    StartFixtureStage(c.stage, c.difficulty);
    PlaceHeroine(300, 300);
    game.progress[c.difficulty] = c.progressBefore;
    game.progress[3 - c.difficulty] = 2;
    game.conversationScript[c.stage][0].wait = 30 + c.stage;
    game.stageCleared = true;
    game.checkpointReached = true;
    game.sceneTimer = 240;
    game.func_state = kSceneStageClear;
    HoldSpace(true);
    RunStageClearRow();

    EXPECT_EQ(game.func_state, kSceneConversation);
    EXPECT_FALSE(game.stageCleared);
    EXPECT_FALSE(game.checkpointReached);
    EXPECT_EQ(game.sceneTimer, 60);
    EXPECT_EQ(game.conversationPos.scene, c.stage);
    EXPECT_EQ(game.conversationPos.line, 0);
    EXPECT_EQ(game.conversationPos.wait, 30 + c.stage);
    EXPECT_EQ(game.conversationPos.released, 0);
    EXPECT_EQ(game.conversationReturn, kSceneStageIntro);
    EXPECT_EQ(game.progress[c.difficulty], c.progressAfter);
    EXPECT_EQ(game.progress[3 - c.difficulty], 2);
    EXPECT_EQ(game.stageNumber, c.nextStage);
    EXPECT_EQ(game.difficulty, c.nextDifficulty);

    const std::vector<unsigned char> saved = ReadBytes(dir / "save/save.dat");
    ASSERT_EQ(saved.size(), sizeof game.progress);
    EXPECT_EQ(std::memcmp(saved.data(), game.progress, saved.size()), 0);
  }
}

// A miss rebuilds the try: fresh characters from the stage, the partner dropped, the heroine at her start.
TEST_F(RulesScenesTest, AfterAMissTheNextTryStartsAfresh) {
  PutFloor(13);
  PutCharacter(2, 12, 0);  // start: feet at (80, 416)
  PutCharacter(4, 12, kKindPartner);
  PutCharacter(9, 12, kKindMole);
  PutCharacter(6, 3, kKindWalker, 2);
  game.func_state = kSceneStageSetup;
  RunStageSetupRow();
  ASSERT_EQ(game.func_state, kScenePlay);
  EXPECT_EQ(game.heroine.x, 80.0);
  EXPECT_EQ(game.heroine.y, 416.0);

  SetButton(Right, 2);
  int frames = 0;
  while (game.func_state == kScenePlay && frames < 300) {
    RunPlayRow();
    ++frames;
  }
  ASSERT_EQ(game.func_state, kSceneMiss);
  EXPECT_TRUE(game.heroine.carrying);
  EXPECT_FALSE(game.actors[0].active);

  HoldSpace(true);
  game.heroine.lives = 10;
  RunMissRow();
  ASSERT_EQ(game.func_state, kSceneStageIntro);
  HoldSpace(false);
  while (game.func_state == kSceneStageIntro) RunStageIntroRow();
  EXPECT_FALSE(game.heroine.carrying);
  RunStageSetupRow();
  EXPECT_EQ(game.heroine.lives, 9);
  EXPECT_EQ(game.heroine.x, 80.0);
  EXPECT_EQ(game.heroine.y, 416.0);
  ASSERT_TRUE(game.actors[0].active);
  EXPECT_EQ(game.actors[0].kind, kKindPartner);
  EXPECT_EQ(game.actors[0].x, CellLeft(4) + 16);
  // Slots follow the scan order: column 6 before column 9.
  EXPECT_EQ(game.actors[1].kind, kKindWalker);
  EXPECT_EQ(game.actors[1].x, CellLeft(6) + 16);
  EXPECT_EQ(game.actors[2].kind, kKindMole);
  EXPECT_TRUE(game.actors[2].active);
}

// After touching the goal character on the second screen, a miss restarts there with the view on it.
TEST_F(RulesScenesTest, TheCheckpointMovesTheRestartAndTheView) {
  StartFixtureStage(5);  // two screens
  PutCharacter(2, 12, 0, 0, 0);
  PutCharacter(10, 5, kKindGoalCharacter, 0, 1);
  PlaceHeroine(CellLeft(10, 1) + 16, CellTop(5) + 30);
  game.scroll[0] = 500;
  PlaceActor(0, kKindGoalCharacter, CellLeft(10, 1) + 16, CellTop(5) + 16);
  game.func_state = kScenePlay;
  RunPlayRow();
  ASSERT_TRUE(game.checkpointReached);

  game.func_state = kSceneStageSetup;
  RunStageSetupRow();
  EXPECT_EQ(game.heroine.x, CellLeft(10, 1) + 16);
  EXPECT_EQ(game.heroine.y, CellTop(5) + 16);
  EXPECT_EQ(game.scroll[0], 640);
  // The goal character is there again and is picked up at once.
  RunPlayRow();
  EXPECT_TRUE(game.heroine.carrying);
  EXPECT_FALSE(game.actors[0].active);
}

}  // namespace
