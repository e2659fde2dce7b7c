// The editor's help lines (see EditorHelp.h).
#include "editor/EditorHelp.h"

#include "platform/text/Language.h"
#include "platform/text/Text.h"
#include "state/GameState.h"

void DrawHelp(int x, int y, const char* format, int keyLine) {
  DrawFormattedText(x, y, game.colours[kWhite], game.fonts[kFont16], Translate(format), game.keyNameLines[keyLine]);
}
