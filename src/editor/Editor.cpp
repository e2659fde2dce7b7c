// The editor's cell work: the cell cursor, placing a palette entry, clearing, HARD markers and lifts.
#include "editor/Editor.h"

#include "editor/EditorInput.h"
#include "editor/Palette.h"

namespace {

// The cell under editCursor, or false when the cursor stands outside the record.
bool CursorCell(int* column, int* row) {
  *column = game.editCursor.column;
  *row = game.editCursor.row;
  return *column >= 0 && *column < kStageColumns && *row >= 0 && *row < kStageRows;
}

// Every cell of one layer holding `code` becomes empty.
void RemoveCode(StageCell (&layer)[kStageColumns][kStageRows], int code) {
  for (auto& column : layer) {
    for (StageCell& cell : column) {
      if (cell.code == code) cell.code = kEmptyCode;
    }
  }
}

// One lift step of a filled entry; lifts outside 0-7 from a foreign file come back into the range.
void StepLift(StageCell& cell, bool raise) {
  if (cell.code < 0) return;
  if (raise) {
    cell.lift = cell.lift >= kMaxLift ? 0 : cell.lift + 1;
  } else {
    cell.lift = cell.lift <= 0 ? kMaxLift : cell.lift - 1;
  }
}

}  // namespace

void MoveEditCursor() { MoveGridCursor(game.editCursor, kStageColumns, kStageRows); }

void PlaceEntry() {
  int c = 0, r = 0;
  if (!CursorCell(&c, &r)) return;
  StageRecord& stage = game.stages[0];
  const PaletteEntry& e = ChosenPaletteEntry();

  // A cell holds a block or a character, never both.
  stage.block[c][r].code = kEmptyCode;
  stage.chara[c][r].code = kEmptyCode;

  if (e.unique) {
    if (e.placeKind == kPlaceBlock || e.placeKind == kPlaceBigEnemy) RemoveCode(stage.block, e.code);
    if (e.placeKind == kPlaceChara) RemoveCode(stage.chara, e.code);
  }

  switch (e.placeKind) {
    case kPlaceBlock:
    case kPlaceBigEnemy: stage.block[c][r].code = e.code; break;
    case kPlaceHosei: stage.hosei[c][r].code = e.code; break;
    case kPlaceChara:
      stage.chara[c][r].code = e.code;
      stage.chara[c][r].param = e.paramFlag == 1 ? 1 : 0;
      if (e.code == kKindWalker) stage.chara[c][r].param = e.subcode;
      break;
    case kPlaceBlockAndHosei:
      stage.block[c][r].code = e.code;
      stage.hosei[c][r].code = e.subcode;
      break;
    default: break;
  }
}

void ClearCell() {
  int c = 0, r = 0;
  if (!CursorCell(&c, &r)) return;
  StageRecord& stage = game.stages[0];
  stage.block[c][r].code = kEmptyCode;
  stage.hosei[c][r].code = kEmptyCode;
  stage.chara[c][r].code = kEmptyCode;
}

void ToggleHardMarker() {
  int c = 0, r = 0;
  if (!CursorCell(&c, &r)) return;
  StageCell& marker = game.stages[0].hosei[c][r];
  marker.code = marker.code == kHardOnlyCode ? kEmptyCode : kHardOnlyCode;
}

void ChangeLift() {
  int c = 0, r = 0;
  if (!CursorCell(&c, &r)) return;
  if (NewlyPressed(Down)) {
    ChangeLiftOf(c, r, false);
  } else if (NewlyPressed(Up)) {
    ChangeLiftOf(c, r, true);
  }
}

void ChangeLiftOf(int c, int r, bool raise) {
  if (c < 0 || c >= kStageColumns || r < 0 || r >= kStageRows) return;
  StageRecord& stage = game.stages[0];
  StepLift(stage.block[c][r], raise);
  StepLift(stage.hosei[c][r], raise);
  StepLift(stage.chara[c][r], raise);
}
