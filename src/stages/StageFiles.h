// Stage records on disk and the stage tables: story stages, the start-up stage, the editor's slots.
#pragma once

#include <cstddef>

#include "state/GameState.h"

// Reads stage/stage0.dat ... stage39.dat into records 0-39; missing files leave their record as it is.
void LoadStoryStages();
// Start-up: record 0 from stage/stage1.dat, creating that file (all zero) when it is missing.
void LoadStartupStage();
// "stage/edit%d.dat" for slot 1-20.
void EditFileName(int slot, char* name, size_t size);
// editSlotExists[n] = whether slot n's file opens, for n = 1-20.
void EditSlotProbe();
// Reads slot's file into record 0; false (nothing changed) when it cannot be opened.
bool ReadEditSlot(int slot);
// Replaces slot's file with record 0; false (the file as it was, the fault reported) when that fails.
bool WriteEditSlot(int slot);
// The same for any record: a stage shared by code is read and written without record 0.
bool ReadEditSlotRecord(int slot, StageRecord& record);
bool WriteEditSlotRecord(int slot, const StageRecord& record);

// Fills stageScreenCount and stageScreens, and blockTypes (start-up).
void FillStageTables();
void FillBlockTypes();

// Whether a cell with this hosei code exists in the current difficulty.
bool IsCellLive(int hoseiCode);

// The world hit rectangle of a block cell.
struct HitRect {
  double left, right, top, bottom;
};
HitRect BlockHitRect(int code, int column, int row, int screen, int lift);

// The stage record of screen p of the current stage (nullptr when p or the record is out of range).
StageRecord* StageScreen(int screen);
// Number of screens of the current stage (0 when stageNumber is outside the table).
int StageScreenCount();

// Calls visit(record, column, row, screen) for every cell of the current stage in scan order: screens
// 0 ... count - 1, columns 0 ... 19, rows 0 ... 14. Effects that depend on each other rely on this order.
template <typename Visit>
void ForEachStageCell(Visit&& visit) {
  const int count = StageScreenCount();
  for (int screen = 0; screen < count; ++screen) {
    const StageRecord* record = StageScreen(screen);
    if (record == nullptr) continue;
    for (int column = 0; column < kStageColumns; ++column) {
      for (int row = 0; row < kStageRows; ++row) visit(*record, column, row, screen);
    }
  }
}
