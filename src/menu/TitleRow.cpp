// The title scene row: its music, the decide button, then the title's update and drawing.
#include "menu/TitleRow.h"

#include "assets/Music.h"
#include "input/Input.h"
#include "menu/EditorHint.h"
#include "menu/Records.h"
#include "menu/SettingsScreen.h"
#include "menu/Title.h"
#include "play/PlayRows.h"
#include "state/GameState.h"

// Decide is judged against the cursor as the previous frame left it; the update and the drawing
// still run in the frame that leaves the title.
void RunTitleRow() {
  StartMusic(kSoundTitle);
  StopMusic(kSoundJump);
  StopMusic(kSoundPoka);
  StopMusic(kSoundStage);
  StopMusic(kSoundConversation);
  if (NewlyPressed(Button1)) {
    if (game.titleCursor == kStartLine || game.titleCursor == kStageLine) {
      StartStoryGame();
    } else if (game.titleCursor == kConfigLine) {
      game.configMenuCursor = 0;
      game.func_state = kSceneConfigMenu;
    }
  }
  OpenEditorOnButton5();
  OpenRecordsOnButton2();
  OpenSettingsOnButton4();
  UpdateTitle();
  DrawTitle();
  DrawSettingsHint();
  DrawRecordsHint();
  DrawDecideHint();
  DrawEditorHint();
}
