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
// That step, for other runs played in quiet frames (the ghost's); nullptr before the main loop starts.
SceneStep UsedSceneStep();
// The longest maker's clear that is played to be checked: half an hour of the try, its intro, pauses and screens
// included. A longer one is refused by its header's frame counts before a frame of it is played, so checking any
// code is bounded work.
constexpr int kMostCheckedClearFrames = 30 * 60 * 60;
// Plays the replay's try in quiet frames and compares every check line and the outcome; the game is left
// exactly as it was (the run's input script, its frame number, every record). A clear of another stage,
// a miss, any difference or a clear longer than kMostCheckedClearFrames is not verified. Called by the runner's
// --open, a command that may take the time; the editor checks a slice at a time (below).
MakersClear CheckMakersClear(const std::string& replay);

// The same check a slice at a time, while the game's own frames go on between slices (the editor's paste and share).
// One check at a time: starting one drops any other. A replay refused by its header ends the check at once.
void StartMakersClearCheck(const std::string& replay);
// Plays up to `frames` more frames of the try; true once the check has ended (its result in MakersClearResult).
// Between the calls the game is exactly as it was.
bool ContinueMakersClearCheck(int frames);
bool MakersClearChecking();
// How far the check has come, 0-100.
int MakersClearCheckPercent();
const MakersClear& MakersClearResult();
// Drops a check in progress (the player went back): the game is as if it had never started.
void StopMakersClearCheck();
