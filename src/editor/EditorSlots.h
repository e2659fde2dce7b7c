// The editor's slot screen: twenty stage slots in a 5 x 4 grid, make or play, and the check before saving.
#pragma once

constexpr int kSlotColumns = 5;
constexpr int kSlotRows = 4;

// The slot number 1-20 under slotCursor, or 0 while the cursor stands outside the grid.
int ChosenSlot();
// Scene 51: moves slotCursor with player 1's directions, wrapping both ways.
void MoveSlotCursor();
// The make-or-play line's choices, playChoice's values from left to right.
constexpr int kChoiceMake = 0;
constexpr int kChoicePlay = 1;
constexpr int kPlayChoices = 2;
// Scene 55: Left or Right flips playChoice to the other choice (both in one frame flip it once).
void TogglePlayChoice();
// Scenes 51 and 55: the slot names and the help line above them; in 55 also the make-or-play line.
void DrawSlotScreen();
// Scene 51, decide on an empty slot: every cell of record 0 gets code -1 and lift 0.
void StartFreshStage();
// Scene 52, inside the editor's drawing: recomputes goalPresent and startPresent and shows what is missing.
void ValidateStage();
