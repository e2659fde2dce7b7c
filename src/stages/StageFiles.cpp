// Stage records on disk: the story stage files, the start-up stage and the editor's slot files.
#include "stages/StageFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/files/Files.h"

namespace {

// Story stage files stage0.dat ... stage39.dat.
constexpr int kStoryStageFiles = 40;

// Reads one record from an open stage file into record. A file shorter than a record leaves the
// rest zero, never bytes of an earlier file.
void ReadRecord(TextFile* file, StageRecord& record) {
  std::memset(&record, 0, sizeof record);
  ReadTextBlock(file, &record, sizeof record);
}

// Opens path for reading and reads one record into record; false (record untouched) when the file
// does not open.
bool ReadRecordFile(const char* path, StageRecord& record) {
  TextFile* file = OpenTextFile(path);
  if (file == nullptr) return false;
  ReadRecord(file, record);
  CloseTextFile(file);
  return true;
}

// Replaces path with record; false (the file as it was) when the save fails.
bool WriteRecordFile(const char* path, const StageRecord& record) {
  return SaveTextRecord(path, &record, sizeof record);
}

bool IsEditSlot(int slot) { return slot >= 1 && slot <= kEditSlots; }

}  // namespace

// Called when a game starts from the title: the forty story files replace their records; a missing
// file keeps what its record held, and is reported since the game's own data should hold it.
void LoadStoryStages() {
  for (int n = 0; n < kStoryStageFiles; ++n) {
    char name[30];
    std::snprintf(name, sizeof name, "stage/stage%d.dat", n);
    if (ReadRecordFile(name, game.stageBuffer)) {
      game.stages[n] = game.stageBuffer;
    } else if (errno == ENOENT) {  // other reasons were reported when the file would not open
      ReportFileFault(name, "cannot read", "missing");
    }
  }
}

// Called once at start-up. A first start creates stage1.dat from record 0, which is still all zero.
void LoadStartupStage() {
  const char* name = "stage/stage1.dat";
  StageRecord record = game.stages[0];
  if (ReadRecordFile(name, record)) {
    game.stages[0] = record;
  } else {
    WriteRecordFile(name, record);
  }
}

void EditFileName(int slot, char* name, size_t size) { std::snprintf(name, size, "stage/edit%d.dat", slot); }

// Called by the editor entry: which of the twenty slots hold a file.
void EditSlotProbe() {
  for (int slot = 1; slot <= kEditSlots; ++slot) {
    char name[30];
    EditFileName(slot, name, sizeof name);
    TextFile* file = OpenTextFile(name);
    game.editSlotExists[slot] = file != nullptr;
    if (file != nullptr) CloseTextFile(file);
  }
}

bool ReadEditSlotRecord(int slot, StageRecord& record) {
  if (!IsEditSlot(slot)) return false;
  char name[30];
  EditFileName(slot, name, sizeof name);
  return ReadRecordFile(name, record);
}

bool WriteEditSlotRecord(int slot, const StageRecord& record) {
  if (!IsEditSlot(slot)) return false;
  char name[30];
  EditFileName(slot, name, sizeof name);
  return WriteRecordFile(name, record);
}

bool ReadEditSlot(int slot) {
  if (!ReadEditSlotRecord(slot, game.stageBuffer)) return false;
  game.stages[0] = game.stageBuffer;
  return true;
}

bool WriteEditSlot(int slot) {
  game.stageBuffer = game.stages[0];
  return WriteEditSlotRecord(slot, game.stageBuffer);
}
