// The help lines' names of player 1's buttons, and the help line of a browser page: the keys player 1 has bound,
// named as the key screens name them.
#pragma once

#include <string>

#include "state/GameState.h"

// The name of player 1's logical button in a help line, by what the player last pressed with: its key on the
// keyboard (as the key screens name it), its button on a pad, or the label of its touch button in this scene.
const char* ButtonHelpName(ButtonId button);

// "←→↑↓: move · C: rise / decide · ..." in the game's language, from player 1's keyboard configuration.
std::string KeyHelpLine();
// Sends the line to the page (nothing outside a page): at start and whenever the player saves new keys.
void TellPageTheKeys();
