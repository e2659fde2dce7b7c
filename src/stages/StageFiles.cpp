// Stage records on disk: the story stage files, the start-up stage and the editor's slot files.
#include "stages/StageFiles.h"

#include <cstdio>
#include <cstring>

#include "platform/Files.h"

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
  TextFile* file = OpenTextFile(path, false);
  if (file == nullptr) return false;
  ReadRecord(file, record);
  CloseTextFile(file);
  return true;
}

// Creates or empties path and writes record into it; nothing happens when it cannot be created.
void WriteRecordFile(const char* path, const StageRecord& record) {
  TextFile* file = OpenTextFile(path, true);
  if (file == nullptr) return;
  WriteTextBlock(file, &record, sizeof record);
  CloseTextFile(file);
}

bool IsEditSlot(int slot) { return slot >= 1 && slot <= kEditSlots; }

}  // namespace

// Called when a game starts from the title: the forty story files replace their records; a missing
// file keeps what its record held.
void LoadStoryStages() {
  for (int n = 0; n < kStoryStageFiles; ++n) {
    char name[30];
    std::snprintf(name, sizeof name, "stage/stage%d.dat", n);
    if (ReadRecordFile(name, game.stageBuffer)) game.stages[n] = game.stageBuffer;
  }
}

// Called once at start-up. A first start creates stage1.dat from record 0, which is still all zero.
void LoadStartupStage() {
  const char* name = "stage/stage1.dat";
  StageRecord stageB = game.stages[0];
  if (ReadRecordFile(name, stageB)) {
    game.stages[0] = stageB;
  } else {
    WriteRecordFile(name, stageB);
  }
}

void EditFileName(int slot, char* name, size_t size) { std::snprintf(name, size, "stage/edit%d.dat", slot); }

// Called by the editor entry: which of the twenty slots hold a file.
void EditSlotProbe() {
  for (int slot = 1; slot <= kEditSlots; ++slot) {
    char name[30];
    EditFileName(slot, name, sizeof name);
    TextFile* file = OpenTextFile(name, false);
    game.editSlotExists[slot] = file != nullptr;
    if (file != nullptr) CloseTextFile(file);
  }
}

bool ReadEditSlot(int slot) {
  if (!IsEditSlot(slot)) return false;
  char name[30];
  EditFileName(slot, name, sizeof name);
  if (!ReadRecordFile(name, game.stageBuffer)) return false;
  game.stages[0] = game.stageBuffer;
  return true;
}

void WriteEditSlot(int slot) {
  if (!IsEditSlot(slot)) return;
  char name[30];
  EditFileName(slot, name, sizeof name);
  game.stageBuffer = game.stages[0];
  WriteRecordFile(name, game.stageBuffer);
}
