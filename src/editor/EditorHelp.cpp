// The editor's help lines (see EditorHelp.h).
#include "editor/EditorHelp.h"

#include <cstring>

#include "input/ConfigScreens.h"
#include "input/Input.h"
#include "input/KeyHelp.h"
#include "platform/text/Language.h"
#include "platform/text/Text.h"
#include "state/GameState.h"

namespace {

// The logical button of each line of keyNameLines: down, left, right, up, then the five buttons.
constexpr ButtonId kLineButtons[kButtonCount] = {Down, Left, Right, Up, Button1, Button2, Button3, Button4, Button5};

}  // namespace

// A player on keys reads the names the editor's entry put in keyNameLines; on a pad or touch, the buttons in hand.
void DrawHelp(int x, int y, const char* format, int keyLine) {
  if (keyLine < 0 || keyLine >= kButtonCount) return;
  const char* name =
      LastInputDevice() == InputDevice::kKeys ? game.keyNameLines[keyLine] : ButtonHelpName(kLineButtons[keyLine]);
  DrawFormattedText(x, y, game.colours[kWhite], game.fonts[kFont16], Translate(format), name);
}

void NameKeyboardKeysForHelp() {
  std::memset(game.keyNameLines, 0, sizeof game.keyNameLines);
  game.configDevice = kConfigKeyboard1;
  game.workConfig = game.keyConfigs[kConfigKeyboard1];
  BuildKeyNameLines();
}
