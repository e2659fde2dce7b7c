// The play-flow scene rows (built with the rules of a try).
#include "app/SceneRows.h"

void RunGameStartRow() {}
void RunStageIntroRow() {}
void RunGameOverRow() {}
void RunPauseRow() {}
void RunMissRow() {}
void RunStageSetupRow() {}
void RunStageClearRow() {}
void RunPlayRow() {}
