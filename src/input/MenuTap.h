// Clicks and taps on a menu's lines: the first on a line chooses it, a second on the chosen line decides, as the
// decide button would; a tap on a hint's line presses the button the hint names.
#pragma once

#include "state/GameState.h"

// A line's rectangle on the picture: left and top inside it, right and bottom just outside.
struct TapLine {
  int left, top, right, bottom;
};

// The index of the line under a click or a tap that went down in this frame, or -1.
int TappedLine(const TapLine* lines, int count);
// A menu's rows, at the start of its row: a tap on a line other than `chosen` makes it the chosen one; a tap on the
// chosen line presses decide (Button1) for this frame. True when a line was tapped.
bool TapMenu(const TapLine* lines, int count, int& chosen);
// A tap on the line presses `button` for this frame. True when it did.
bool TapPresses(const TapLine& line, ButtonId button);
// Player 1's button reads as newly pressed in this frame, unless it is held already. Being a logical button, the
// press is recorded with a try and replays as it was played.
void PressForThisFrame(ButtonId button);
