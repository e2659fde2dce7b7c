// The characters' turn in a play frame: their motion step, the after-step and the watcher's rule.
#pragma once

#include "state/GameState.h"

// Characters below this y have left the screen and are gone until the next stage start.
constexpr double kRemovalLine = 480.0;
// A walker at or above this y bounces back down.
constexpr double kWalkerTop = 16.0;

// Called by the play frame after the heroine's motion step: every active slot in order moves, takes its
// after-step and, for a watcher, turns to the heroine.
void UpdateCharacters();

// After every motion step of a character, in play and on the clear screen: animation, removal below the
// screen, the walker's bounce at the top.
void AfterMove(Actor& actor);

// The watcher faces the heroine and loses its charge once it is off the ground; play frames only.
void WatchHeroine(Actor& actor);
