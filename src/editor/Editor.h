// The editor's work on the cells of record 0 in scenes 52-54, and the editor screen.
#pragma once

#include "state/GameState.h"
#include "state/StageLift.h"

// Cell codes and values the editor itself knows about.
constexpr int kEmptyCode = -1;
constexpr int kHardOnlyCode = 1;   // marker layer: the cell exists only on HARD
constexpr int kBigEnemyCode = 33;  // block layer: the big enemy's marker

// Scene 53, before the drawing: moves editCursor over the 20 x 15 cells, wrapping both ways.
void MoveEditCursor();
// Scene 53, decide: writes the chosen palette entry into the cell under editCursor.
void PlaceEntry();
// Scene 53, Button2: empties the three layers of the cell under editCursor (lifts and params stay).
void ClearCell();
// Scene 53, Button4: turns the cell's HARD-only marker on, or off when it is on.
void ToggleHardMarker();
// Scene 54, before the drawing: Down lowers and Up raises every filled layer of the cell, wrapping 0-7.
void ChangeLift();
// One lift step of every filled layer of a cell, up or down, wrapping 0-7 (the lift screen's step, the mouse wheel's).
void ChangeLiftOf(int column, int row, bool raise);

// The sky over the whole screen and a stage's three layers at three quarters of their size from the top left, as the
// editor shows them.
void DrawStageView(const StageRecord& stage);
// Scenes 52-54: the whole editor screen; in 52 it also runs ValidateStage.
void DrawEditor();
