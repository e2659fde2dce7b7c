// The player's settings as kept in settings.txt.
#pragma once

#include <string>

struct Settings {
  // "ja" or "en"; empty when the player has not chosen, and the language follows the environment.
  std::string language;
};
