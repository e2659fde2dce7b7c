// The title's way into the stage editor: Button5 opens it, and a hint line at the bottom says so.
#include "menu/EditorHint.h"

#include "input/ConfigScreens.h"
#include "input/Input.h"
#include "platform/Language.h"
#include "platform/Text.h"
#include "state/GameState.h"

namespace {

constexpr int kButton5Row = 8;  // the assignment row of Button5
constexpr int kHintX = 456;
constexpr int kHintY = 460;

}  // namespace

void OpenEditorOnButton5() {
  if (NewlyPressed(Button5)) game.func_state = kSceneEditorEntry;
}

void DrawEditorHint() {
  // Named as the key-configuration screens name it; a key without a name shows none.
  const char* key = KeyNameLabel(kConfigKeyboard1, kButton5Row, game.keyConfigs[kConfigKeyboard1].button5);
  key = key == nullptr ? "" : Translate(key);
  DrawFormattedText(kHintX, kHintY, game.colours[kWhite], game.fonts[kFont16], Translate("%s：ステージエディット"),
                    key);
}
