// Checking a maker's clear: a clear longer than any try is refused by its header before a frame of it is played,
// and a check a slice at a time finds what a check at once finds while the game's own frames go on between slices.
#include "share/MakersClear.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "app/SceneTable.h"
#include "input/KeyConfig.h"
#include "platform/video/Window.h"
#include "share/IdleClearCode.h"
#include "share/StageCode.h"
#include "stages/StageFiles.h"
#include "support/TestSupport.h"

namespace {

class MakersClearCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    SetDefaultKeyConfig();
    FillBlockTypes();
    FillStageTables();
    UseSceneStep(RunScene);
  }
  void TearDown() override { StopMakersClearCheck(); }

  // The maker's replay a code with an idle clear of `frames` frames carries.
  static std::string IdleClear(int walkers, int frames) {
    SharedStage stage;
    std::string error;
    EXPECT_EQ(DecodeStageCode(CodeWithIdleClear(SafeStage(walkers), frames), stage, error), CodeFault::kNone) << error;
    return stage.replay;
  }

  TempDir dir_;
  ScopedWorkdir cd_{dir_.path()};
  HeadlessKit kit_;
};

TEST_F(MakersClearCheck, ClearsLongerThanAnyTryAreRefusedUnplayed) {
  struct Case {
    int frames;
    bool played;
    const char* why;
  };
  const Case cases[] = {
      {kMostCheckedClearFrames, true, "the try has not ended by its last frame"},
      {kMostCheckedClearFrames + 1, false, "it lasts 108001 frames, more than the 108000 (half an hour)"},
      {2160000, false, "it lasts 2160000 frames, more than the 108000 (half an hour)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    const std::string replay = IdleClear(0, c.frames);
    StartMakersClearCheck(replay);
    EXPECT_EQ(MakersClearChecking(), c.played);
    const MakersClear result = CheckMakersClear(replay);
    EXPECT_FALSE(result.verified);
    EXPECT_EQ(result.why.rfind(c.why, 0), 0u) << result.why;
  }
}

// Between slices the game runs frames of its own (the slot screen here); neither disturbs the other, and the game is
// left exactly as each of its frames made it.
TEST_F(MakersClearCheck, ASliceAtATimeFindsWhatACheckAtOnceFinds) {
  const std::string replay = IdleClear(8, 3000);
  const MakersClear whole = CheckMakersClear(replay);
  game.func_state = kSceneSlotList;
  const int frameBefore = CurrentFrame();
  StartMakersClearCheck(replay);
  int slices = 0;
  for (bool ended = false; !ended; ++slices) {
    RunScene();
    const auto kept = std::make_unique<GameState>(game);
    ended = ContinueMakersClearCheck(100);
    EXPECT_EQ(std::memcmp(kept.get(), &game, sizeof game), 0) << "slice " << slices;
    EXPECT_EQ(CurrentFrame(), frameBefore);
    ASSERT_LT(slices, 100);
  }
  EXPECT_EQ(slices, 30);
  EXPECT_FALSE(MakersClearChecking());
  EXPECT_EQ(MakersClearResult().verified, whole.verified);
  EXPECT_EQ(MakersClearResult().why, whole.why);
  EXPECT_EQ(MakersClearResult().why, "the try has not ended by its last frame");
}

}  // namespace
