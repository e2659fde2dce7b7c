// The stage editor's rows of the scene table.
#pragma once

void RunEditorEntryRow();
void RunSlotListRow();
void RunEditSelectRow();
void RunEditPlaceRow();
void RunEditLiftRow();
void RunMakeOrPlayRow();

// The stage number whose only screen is record 0: the editor's own stage.
constexpr int kOwnStageNumber = 0;
// Test play of record 0, which ends back on the slot screen (the make-or-play line's "遊ぶ", and a shared
// stage opened from outside).
void StartTestPlay();
