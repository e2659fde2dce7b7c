// The title scene row: its music, the decide button, then the title's update and drawing.
#include "assets/Music.h"
#include "menu/TitleRow.h"
#include "menu/EditorHint.h"
#include "menu/Title.h"
#include "stages/StageFiles.h"
#include "state/GameState.h"

namespace {

constexpr int kConfigLine = 2;

}  // namespace

// Decide is judged against the cursor as the previous frame left it; the update and the drawing
// still run in the frame that leaves the title.
void RunTitleRow() {
  StartMusic(kSoundTitle);
  StopMusic(kSoundJump);
  StopMusic(kSoundPoka);
  StopMusic(kSoundStage);
  StopMusic(kSoundConversation);
  if (game.buttons[0][Button1] == 1) {
    if (game.titleCursor == 0 || game.titleCursor == 1) {
      game.checkpointReached = false;
      game.quitTarget = kSceneTitle;
      game.func_state = kSceneGameStart;
      LoadStoryStages();
    } else if (game.titleCursor == kConfigLine) {
      game.configMenuCursor = 0;
      game.func_state = kSceneConfigMenu;
    }
  }
  OpenEditorOnButton5();
  UpdateTitle();
  DrawTitle();
  DrawEditorHint();
}
