// Stage codes carrying a maker's "clear" made by hand: a stage the heroine stands on safely while walkers pace
// a walled-off corner, and a replay of it in which nothing is pressed. It never clears, so checking it plays every
// frame its header names before it is found not to replay.
#pragma once

#include <string>

#include "state/GameState.h"

// A floor along the bottom row with the goal at its right end, the heroine's start at its left, and `walkers`
// walkers (at most 200) going up and down above a shelf that keeps them four columns away from her.
StageRecord SafeStage(int walkers);
// The code of `stage` with a clear header of `frames` frames, all input lines empty but for the first
// `variedFrames`, which press keys by a fixed pattern (each change an input line: a longer code).
std::string CodeWithIdleClear(const StageRecord& stage, int frames, int variedFrames = 0);
