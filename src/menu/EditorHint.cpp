// The title's hint lines: which key decides, and that Button5 opens the stage editor.
#include "menu/EditorHint.h"

#include "input/ConfigScreens.h"
#include "input/Input.h"
#include "platform/text/Language.h"
#include "platform/text/Text.h"
#include "state/GameState.h"

namespace {

constexpr int kHintX = 456;
constexpr int kEditorHintY = 460;
constexpr int kDecideHintY = 440;  // the line above the editor's

}  // namespace

// One hint line, "KEY：what" (format holds one %s for the key), the key named as the
// key-configuration screens name player 1's keyboard keys (alike on every button row); a key without a name
// shows none.
void DrawKeyHint(int y, int code, const char* format, unsigned int ink) {
  DrawFormattedText(kHintX, y, ink, game.fonts[kFont16], Translate(format), KeyboardKeyName(code));
}

void OpenEditorOnButton5() {
  if (NewlyPressed(Button5)) game.func_state = kSceneEditorEntry;
}

void DrawEditorHint() {
  DrawKeyHint(kEditorHintY, game.keyConfigs[kConfigKeyboard1].button5, "%s：ステージエディット");
}

void DrawDecideHint() { DrawKeyHint(kDecideHintY, game.keyConfigs[kConfigKeyboard1].button1, "%s：けってい"); }
