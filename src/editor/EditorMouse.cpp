// The editor's mouse rules, on top of the same placing, clearing and lift operations the keys use.
#include "editor/EditorMouse.h"

#include <cstdlib>

#include "editor/Editor.h"
#include "editor/EditorZoom.h"
#include "editor/Palette.h"
#include "platform/devices/Mouse.h"
#include "state/GameState.h"

namespace {

constexpr int kViewCell = 24;  // a cell in the editor's view
constexpr int kViewWidth = kStageColumns * kViewCell;
constexpr int kViewHeight = kStageRows * kViewCell;
// A palette entry answers within this distance of its point on the panel.
constexpr int kEntryHalfWidth = 15;
constexpr int kEntryHalfHeight = 20;
constexpr int kBigEnemyRow = 3;  // one large frame over both entries of the row
constexpr int kBigEnemyX = 550, kBigEnemyY = 194, kBigEnemyHalf = 40;

enum class Drag { kNone, kPaint, kClear };

struct PointerState {
  MouseState now;
  int lastX = -1, lastY = -1;  // the pointer in the frame before
  Drag drag = Drag::kNone;
  int dragColumn = 0, dragRow = 0;  // the last cell the drag reached
};
PointerState pointer;

bool CellAt(int x, int y, int* column, int* row) {
  if (x < 0 || y < 0 || x >= kViewWidth || y >= kViewHeight) return false;
  *column = x / kViewCell;
  *row = y / kViewCell;
  return true;
}

bool PaletteEntryAt(int x, int y, GridCursor* entry) {
  if (std::abs(x - kBigEnemyX) <= kBigEnemyHalf && std::abs(y - kBigEnemyY) <= kBigEnemyHalf) {
    *entry = GridCursor{game.paletteCursor.row == kBigEnemyRow ? game.paletteCursor.column : 0, kBigEnemyRow};
    return true;
  }
  for (int row = 0; row < kPaletteRows; ++row) {
    if (row == kBigEnemyRow) continue;
    for (int column = 0; column < PaletteRowWidth(row); ++column) {
      const int dx = x - static_cast<int>(game.paletteLayout[0][column]);
      const int dy = y - static_cast<int>(game.paletteLayout[1][row]);
      if (std::abs(dx) <= kEntryHalfWidth && std::abs(dy) <= kEntryHalfHeight) {
        *entry = GridCursor{column, row};
        return true;
      }
    }
  }
  return false;
}

// The drag's operation on one cell, through the cell cursor as the keys do it.
void WorkOnCell(int column, int row) {
  game.editCursor = GridCursor{column, row};
  if (pointer.drag == Drag::kPaint) PlaceEntry();
  if (pointer.drag == Drag::kClear) ClearCell();
  pointer.dragColumn = column;
  pointer.dragRow = row;
}

// Every cell on the line from the drag's last cell to (column, row), so a quick stroke leaves no gaps.
void DragTo(int column, int row) {
  int c = pointer.dragColumn, r = pointer.dragRow;
  const int dc = std::abs(column - c), dr = -std::abs(row - r);
  const int sc = c < column ? 1 : -1, sr = r < row ? 1 : -1;
  int error = dc + dr;
  while (c != column || r != row) {
    const int twice = 2 * error;
    if (twice >= dr) {
      error += dr;
      c += sc;
    }
    if (twice <= dc) {
      error += dc;
      r += sr;
    }
    WorkOnCell(c, r);
  }
}

}  // namespace

void RunEditorMouse() {
  if (EditorZoomed()) {
    pointer = PointerState{};
    RunZoomedPointer();
    return;
  }
  const MouseState m = ReadMouse();
  pointer.now = m;
  const bool moved = m.inPicture && (m.x != pointer.lastX || m.y != pointer.lastY);
  pointer.lastX = m.x;
  pointer.lastY = m.y;

  int column = 0, row = 0;
  GridCursor entry{};
  const bool overCell = m.inPicture && CellAt(m.x, m.y, &column, &row);
  const bool overEntry = m.inPicture && PaletteEntryAt(m.x, m.y, &entry);
  // Only a pointer that moves (or clicks) takes the cursors, so the keys can still move them under a still mouse.
  if ((moved || m.leftWentDown || m.rightWentDown) && overCell) game.editCursor = GridCursor{column, row};
  if ((moved || m.leftWentDown) && overEntry) game.paletteCursor = entry;

  if (pointer.drag == Drag::kPaint && !m.left) pointer.drag = Drag::kNone;
  if (pointer.drag == Drag::kClear && !m.right) pointer.drag = Drag::kNone;

  if (m.leftWentDown && overEntry) {
    game.func_state = kSceneEditPlace;
  } else if (m.leftWentDown && overCell) {
    pointer.drag = Drag::kPaint;
    WorkOnCell(column, row);
    game.func_state = kSceneEditPlace;
  } else if (m.rightWentDown && overCell) {
    pointer.drag = Drag::kClear;
    WorkOnCell(column, row);
  } else if (pointer.drag != Drag::kNone && overCell) {
    DragTo(column, row);
  }

  if (m.wheel != 0 && overCell && pointer.drag == Drag::kNone) {
    for (int notch = 0; notch < std::abs(m.wheel); ++notch) ChangeLiftOf(column, row, m.wheel > 0);
  }
}

bool EditorDragging() { return pointer.drag != Drag::kNone; }

bool CellUnderPointer(int* column, int* row) {
  return pointer.now.inPicture && CellAt(pointer.now.x, pointer.now.y, column, row);
}

void ResetEditorMouse() {
  pointer = PointerState{};
  ResetEditorZoom();
}
