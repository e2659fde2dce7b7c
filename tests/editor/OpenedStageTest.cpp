// A stage another tab of the page sends: it waits out a try, a question or a paste check, and opens on the title or
// the slot screen.
#include <gtest/gtest.h>

#include <string>

#include "editor/EditorShare.h"
#include "editor/OpenedStage.h"
#include "platform/system/Clipboard.h"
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
  // On the slot screen a code or a result the panel shows gives way; a question waits for its answer.
  game.func_state = kSceneSlotList;
  ShareSlot(7);  // an empty slot: the panel says it could not be saved
  HandPageStageCode(code);
  OpenStageFromPage();
  EXPECT_EQ(game.func_state, kSceneOpenedStage);
  game.func_state = kSceneSlotList;
  game.editSlotExists[4] = true;
  CopyToClipboard(code);
  PasteIntoSlot(4);  // asks before replacing slot 4's stage
  HandPageStageCode(code);
  OpenStageFromPage();
  EXPECT_EQ(game.func_state, kSceneSlotList);
  CloseSharePanel();
  TakePageStageCode();
  // A code that is none is dropped where it would have opened.
  HandPageStageCode("KF1.not-a-stage");
  game.func_state = kSceneTitle;
  OpenStageFromPage();
  EXPECT_EQ(game.func_state, kSceneTitle);
  EXPECT_EQ(TakePageStageCode(), "");
}

}  // namespace
