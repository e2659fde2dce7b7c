// The scene table: which row runs for each value of func_state. Values without a row are invalid.
#include "app/SceneTable.h"

#include "app/BootRow.h"
#include "editor/EditorRows.h"
#include "editor/OpenedStage.h"
#include "input/ConfigRows.h"
#include "menu/Records.h"
#include "menu/SettingsScreen.h"
#include "menu/TitleRow.h"
#include "platform/system/Log.h"
#include "play/PlayRows.h"
#include "state/GameState.h"
#include "story/ConversationRow.h"

namespace {

// Pairs a func_state value with the function that runs one frame of that scene. RunScene searches
// the pairs from the top and runs the first match, so control passes between scenes only through
// game.func_state.
struct SceneRow {
  int scene;
  void (*run)();
};

// Rows are found by value, not by position, so their order is free as long as no scene appears
// twice; a second row for the same scene would not be reached.
constexpr SceneRow kSceneTable[] = {
    {kSceneBoot, RunBootRow},
    {kSceneTitle, RunTitleRow},
    {kSceneGameStart, RunGameStartRow},
    {kSceneConfigMenu, RunConfigMenuRow},
    {kSceneConfigDevice, RunConfigDeviceRow},
    {kSceneConfigAssign, RunConfigAssignRow},
    {kSceneEditorEntry, RunEditorEntryRow},
    {kSceneRecords, RunRecordsRow},
    {kSceneSettings, RunSettingsRow},
    {kSceneSlotList, RunSlotListRow},
    {kSceneEditSelect, RunEditSelectRow},
    {kSceneEditPlace, RunEditPlaceRow},
    {kSceneEditLift, RunEditLiftRow},
    {kSceneMakeOrPlay, RunMakeOrPlayRow},
    {kSceneOpenedStage, RunOpenedStageRow},
    {kSceneConversation, RunConversationRow},
    {kSceneStageIntro, RunStageIntroRow},
    {kSceneGameOver, RunGameOverRow},
    {kScenePause, RunPauseRow},
    {kSceneMiss, RunMissRow},
    {kSceneStageSetup, RunStageSetupRow},
    {kSceneStageClear, RunStageClearRow},
    {kScenePlay, RunPlayRow},
};

}  // namespace

void RunScene() {
  for (const SceneRow& row : kSceneTable) {
    if (row.scene == game.func_state) {
      row.run();
      // Leaving here keeps it to one row a frame: if the row changed func_state, going on could
      // match a later entry and run that scene too.
      return;
    }
  }
  WriteLog("不明なfunc_state\n");
}
