// The rows of the scene table that play owns: game start, intro, stage start, play, pause, miss, game over, clear.
#pragma once

void RunGameStartRow();
void RunStageIntroRow();
void RunStageSetupRow();
void RunPlayRow();
void RunPauseRow();
void RunMissRow();
void RunGameOverRow();
void RunStageClearRow();
