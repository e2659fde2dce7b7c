// The rows of the scene table that play owns: game start, intro, stage start, play, pause, miss, game over, clear.
#pragma once

// Starts a story game at stageNumber and difficulty from the next frame: the title's START and the
// runner's --stage both go through here.
void StartStoryGame();

void RunGameStartRow();
void RunStageIntroRow();
void RunStageSetupRow();
void RunPlayRow();
void RunPauseRow();
void RunMissRow();
void RunGameOverRow();
void RunStageClearRow();
