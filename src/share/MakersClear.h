// The maker's clear that rides along in a stage code: found for a stage being shared, and checked by
// playing it inside the running game before the game believes it.
#pragma once

#include <string>

#include "state/GameState.h"

struct MakersClear {
  bool verified = false;
  int playFrames = 0;  // the clear's time, when verified
  std::string why;     // what failed, when not verified
};

// The fastest clear of this very record the player has played (kept by the recorder), as its replay's
// text; "" when there is none that reads.
std::string StoredMakersClear(const StageRecord& record);
// The scene table's one frame of the current scene; set by the main loop before the first frame (the share
// code sits below the app and cannot call it itself).
using SceneStep = void (*)();
void UseSceneStep(SceneStep step);
// Plays the replay's try in quiet frames and compares every check line and the outcome; the game is left
// exactly as it was (the run's input script, its frame number, every record). A clear of another stage,
// a miss or any difference is not verified.
MakersClear CheckMakersClear(const std::string& replay);
