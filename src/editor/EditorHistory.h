// Undo and redo in the editor: each placement, clear, marker, lift change or mouse drag is one step; Ctrl+Z takes
// the last step back, Ctrl+Y or Ctrl+Shift+Z puts it again.
#pragma once

#include <cstddef>

// At least this many steps can be taken back in one editing visit; older ones are forgotten.
constexpr int kMostEditSteps = 256;

// First thing of each frame of scenes 52-54: a new editing visit (a different stage in hand) starts an empty
// history; then Ctrl+Z / Ctrl+Y / Ctrl+Shift+Z (or the page's undo and redo buttons) undo or redo one step.
void BeginEditFrame();
// Last thing of each frame of scenes 52-54: whatever the frame changed in record 0 becomes one step, unless a
// step is still open (a drag goes on), in which case the frame's changes join it.
void EndEditFrame(bool stepStillOpen);
void UndoEditStep();
void RedoEditStep();
int UndoableEditSteps();
int RedoableEditSteps();
// The bytes the history holds (the steps' changed cells), for measuring.
size_t EditHistoryBytes();
// Forgets every step (tests; a new stage).
void ClearEditHistory();
