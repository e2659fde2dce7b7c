// Helpers shared by the editor's tests: pressing player 1's buttons for one frame.
#pragma once

#include <initializer_list>

#include "state/GameState.h"

// Only the listed buttons of player 1 are newly pressed; all others are up.
inline void Press(std::initializer_list<ButtonId> pressed) {
  for (int b = 0; b < kButtonCount; ++b) game.buttons[0][b] = 0;
  for (ButtonId b : pressed) game.buttons[0][b] = 1;
}
