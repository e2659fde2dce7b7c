// Start-up settings: the player's key configuration and progress, fonts, and the constant tables.
#include "app/Startup.h"

#include "input/KeyConfig.h"
#include "state/GameState.h"

void LoadStartupSettings() {
  LoadKeyConfig();
  game.stageNumber = 1;
  game.difficulty = 1;
  game.checkpointReached = false;
  game.stageCleared = false;
}

void SaveProgress() {}
