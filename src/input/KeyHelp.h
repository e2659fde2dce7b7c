// The help line of a browser page: the keys player 1 has bound, named as the key screens name them.
#pragma once

#include <string>

// "←→↑↓: move · C: rise / decide · ..." in the game's language, from player 1's keyboard configuration.
std::string KeyHelpLine();
// Sends the line to the page (nothing outside a page): at start and whenever the player saves new keys.
void TellPageTheKeys();
