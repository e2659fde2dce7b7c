// The title's hint lines: which key decides, and that Button5 opens the stage editor.
#include "menu/EditorHint.h"

#include "input/Input.h"
#include "input/KeyHelp.h"
#include "platform/text/Language.h"
#include "platform/text/Text.h"
#include "state/GameState.h"

namespace {

constexpr int kHintX = 456;
constexpr int kEditorHintY = 460;
constexpr int kDecideHintY = 440;  // the line above the editor's

}  // namespace

// A key without a name shows none.
void DrawKeyHint(int y, ButtonId button, const char* format, unsigned int ink) {
  DrawFormattedText(kHintX, y, ink, game.fonts[kFont16], Translate(format), ButtonHelpName(button));
}

void OpenEditorOnButton5() {
  if (NewlyPressed(Button5)) game.func_state = kSceneEditorEntry;
}

void DrawEditorHint() { DrawKeyHint(kEditorHintY, Button5, "%s：ステージエディット"); }

void DrawDecideHint() { DrawKeyHint(kDecideHintY, Button1, "%s：けってい"); }
