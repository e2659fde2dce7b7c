// The title scene row: its music, the decide button, then the title's update and drawing.
#include "menu/TitleRow.h"

#include "assets/Music.h"
#include "input/Input.h"
#include "input/MenuTap.h"
#include "menu/EditorHint.h"
#include "menu/Records.h"
#include "menu/SettingsScreen.h"
#include "menu/Title.h"
#include "play/PlayRows.h"
#include "state/GameState.h"

namespace {

// START, STAGE and CONFIG, 35 pixels apart with the heroine beside them; then the hint lines on the right, each a
// button of its own.
constexpr TapLine kTitleLines[] = {{180, 263, 520, 298}, {180, 298, 520, 333}, {180, 333, 520, 368}};
struct HintTap {
  TapLine line;
  ButtonId button;
};
constexpr HintTap kHintTaps[] = {
    {{440, 400, 640, 420}, Button4},
    {{440, 420, 640, 440}, Button2},
    {{440, 440, 640, 460}, Button1},
    {{440, 460, 640, 480}, Button5},
};

void FollowTaps() {
  if (TapMenu(kTitleLines, 3, game.titleCursor)) return;
  for (const HintTap& hint : kHintTaps) {
    if (TapPresses(hint.line, hint.button)) return;
  }
}

}  // namespace

// Decide is judged against the cursor as the previous frame left it (or as a tap on a line chose it); the update and
// the drawing still run in the frame that leaves the title.
void RunTitleRow() {
  StartMusic(kSoundTitle);
  StopMusic(kSoundJump);
  StopMusic(kSoundPoka);
  StopMusic(kSoundStage);
  StopMusic(kSoundConversation);
  FollowTaps();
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
