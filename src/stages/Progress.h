// The player's progress file: the highest stage cleared on each difficulty.
#pragma once

// Reads save/save.dat into progress (called by the start-up settings); a missing file is written as all zero.
void LoadProgress();
// Writes progress to save/save.dat; called when the stage-clear screen ends.
void SaveProgress();
