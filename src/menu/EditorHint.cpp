// The title's way into the stage editor: Button5 opens it, and a hint line at the bottom says so.
#include "menu/EditorHint.h"

#include <cstdio>
#include <cstring>

#include "input/ConfigScreens.h"
#include "platform/Language.h"
#include "platform/Text.h"
#include "stages/EditorInput.h"
#include "state/GameState.h"

namespace {

constexpr int kPlayerOneKeyboard = 1;  // keyConfigs entry and configDevice of player 1's keyboard
constexpr int kScratchLine = 8;        // the keyNameLines text of Button5
constexpr int kHintX = 456;
constexpr int kHintY = 460;

// The label of a key of player 1's keyboard, named as the key-configuration screens name it. The
// screens' texts and device are put back as they were: the title changes nothing they show.
void PlayerOneKeyLabel(int code, char* label, size_t size) {
  char saved[kKeyNameBytes];
  std::memcpy(saved, game.keyNameLines[kScratchLine], sizeof saved);
  const int device = game.configDevice;
  game.configDevice = kPlayerOneKeyboard;
  game.keyNameLines[kScratchLine][0] = '\0';
  KeyName(kScratchLine, code);
  std::snprintf(label, size, "%s", game.keyNameLines[kScratchLine]);
  std::memcpy(game.keyNameLines[kScratchLine], saved, sizeof saved);
  game.configDevice = device;
}

}  // namespace

void OpenEditorOnButton5() {
  if (NewlyPressed(Button5)) game.func_state = kSceneEditorEntry;
}

void DrawEditorHint() {
  char key[kKeyNameBytes];
  PlayerOneKeyLabel(game.keyConfigs[kPlayerOneKeyboard].button5, key, sizeof key);
  DrawFormattedText(kHintX, kHintY, game.colours[kWhite], game.fonts[kFont16], Translate("%s：ステージエディット"),
                    key);
}
