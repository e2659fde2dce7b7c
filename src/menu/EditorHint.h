// The title's hint lines: which key decides, and that Button5 opens the stage editor.
#pragma once

#include "state/GameState.h"

// Title row, after its decide handling: Button5 newly pressed goes to the editor's entry scene.
void OpenEditorOnButton5();
// Title drawing, last: "３：ステージエディット" with the key of player 1's keyboard Button5.
void DrawEditorHint();
// Title drawing, after the menu: "Ｃ：けってい" with the key of player 1's keyboard Button1, so that a new player knows
// how to leave the first screen.
void DrawDecideHint();
// One hint line at the hints' column, "KEY：what" (format holds one %s for player 1's button), the button named as
// the player's hands know it (ButtonHelpName); in our dark ink over the sky unless told otherwise.
void DrawKeyHint(int y, ButtonId button, const char* format, unsigned int ink = kInkOnSky);
