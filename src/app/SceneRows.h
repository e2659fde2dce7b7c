// One function per row of the scene table; each subsystem owns its rows.
#pragma once

void RunBootRow();          // app
void RunTitleRow();         // menu
void RunGameStartRow();     // play
void RunConfigMenuRow();    // input
void RunConfigDeviceRow();  // input
void RunConfigAssignRow();  // input
void RunEditorEntryRow();   // stages
void RunSlotListRow();      // stages
void RunEditSelectRow();    // stages
void RunEditPlaceRow();     // stages
void RunEditLiftRow();      // stages
void RunMakeOrPlayRow();    // stages
void RunConversationRow();  // story
void RunStageIntroRow();    // play
void RunGameOverRow();      // play
void RunPauseRow();         // play
void RunMissRow();          // play
void RunStageSetupRow();    // play
void RunStageClearRow();    // play
void RunPlayRow();          // play
