// The editor's help lines (see EditorHelp.h).
#include "editor/EditorHelp.h"

#include <cstring>

#include "input/ConfigScreens.h"
#include "platform/text/Language.h"
#include "platform/text/Text.h"
#include "state/GameState.h"

void DrawHelp(int x, int y, const char* format, int keyLine) {
  DrawFormattedText(x, y, game.colours[kWhite], game.fonts[kFont16], Translate(format), game.keyNameLines[keyLine]);
}

void NameKeyboardKeysForHelp() {
  std::memset(game.keyNameLines, 0, sizeof game.keyNameLines);
  game.configDevice = kConfigKeyboard1;
  game.workConfig = game.keyConfigs[kConfigKeyboard1];
  BuildKeyNameLines();
}
