// A stage another tab of the page sends: it waits out a try or a paste and opens on the title or an idle slot screen.
#include <gtest/gtest.h>

#include <string>

#include "editor/OpenedStage.h"
#include "platform/system/Page.h"
#include "play/PlayFlowFixtures.h"
#include "share/StageCode.h"
#include "support/TestSupport.h"

namespace {

TEST(OpenedStage, AStageFromAnotherTabWaitsForTheTitleOrTheSlotScreen) {
  TempDir dir;
  LinkGameData(dir.path());
  ScopedWorkdir in(dir.path());
  StartFixtureStage(0);
  PutFloor(14);
  PutCharacter(2, 13, 0);
  PutBlock(10, 11, kBlockGoal);
  const std::string code = EncodeStageCode(FixtureScreen(), "");
  struct Case {
    int scene;
    bool opens;
  };
  const Case cases[] = {{kScenePlay, false},      {kScenePause, false}, {kSceneStageIntro, false},
                        {kSceneEditPlace, false}, {kSceneTitle, true},  {kSceneSlotList, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    HandPageStageCode(code);
    game.func_state = c.scene;
    OpenStageFromPage();
    EXPECT_EQ(game.func_state, c.opens ? kSceneOpenedStage : c.scene);
    // A code that waits is still there for a later frame; an opened one is gone.
    EXPECT_EQ(TakePageStageCode(), c.opens ? "" : code);
  }
  // A code that is none is dropped where it would have opened.
  HandPageStageCode("KF1.not-a-stage");
  game.func_state = kSceneTitle;
  OpenStageFromPage();
  EXPECT_EQ(game.func_state, kSceneTitle);
  EXPECT_EQ(TakePageStageCode(), "");
}

}  // namespace
