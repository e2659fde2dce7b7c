// How the editor's scenes step their cursors with player 1's buttons.
#pragma once

#include "input/Input.h"
#include "state/GameState.h"

// One step (-1 or +1) of a cursor coordinate within 0 ... size - 1: below 0 it becomes size - 1,
// at size or more it becomes 0.
inline int WrapStep(int value, int step, int size) {
  if (step < 0) return value - 1 < 0 ? size - 1 : value - 1;
  return value + 1 >= size ? 0 : value + 1;
}

// Up/Down move the row, then Left/Right the column, of a columns x rows grid; both can move in one frame.
inline void MoveGridCursor(GridCursor& cursor, int columns, int rows) {
  if (NewlyPressed(Up)) {
    cursor.row = WrapStep(cursor.row, -1, rows);
  } else if (NewlyPressed(Down)) {
    cursor.row = WrapStep(cursor.row, +1, rows);
  }
  if (NewlyPressed(Left)) {
    cursor.column = WrapStep(cursor.column, -1, columns);
  } else if (NewlyPressed(Right)) {
    cursor.column = WrapStep(cursor.column, +1, columns);
  }
}
