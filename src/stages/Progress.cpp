// The player's progress file: read at start-up, brought into range, written after each clear.
#include "stages/Progress.h"

#include "platform/files/Files.h"
#include "state/GameState.h"

namespace {

const char* const kProgressPath = "save/save.dat";

// Entries 1 and 2 are the highest stage cleared on NORMAL and HARD. The title offers stages up to one
// past them, so a negative entry would start a game on a stage that does not exist.
constexpr int kFirstClearEntry = 1, kLastClearEntry = 2;
// The title reads 15 in entry 1 as opening the HARD choice; larger numbers mean only "every stage
// open", which 14 says as well.
constexpr int kHardChoiceEntry = 15, kEveryStageOpen = 14;

bool WriteProgress() { return SaveTextRecord(kProgressPath, game.progress, sizeof game.progress); }

void BringProgressIntoRange() {
  for (int entry = kFirstClearEntry; entry <= kLastClearEntry; ++entry) {
    int& cleared = game.progress[entry];
    if (cleared < 0) cleared = 0;
    if (cleared > kHardChoiceEntry) cleared = kEveryStageOpen;
  }
}

}  // namespace

// A missing progress file starts the player from nothing and is written back at once; a short one
// fills the entries as far as it goes.
void LoadProgress() {
  TextFile* file = OpenTextFile(kProgressPath);
  if (file == nullptr) {
    for (int entry = 1; entry < kProgressEntries; ++entry) game.progress[entry] = 0;
    WriteProgress();
    return;
  }
  ReadTextBlock(file, game.progress, sizeof game.progress);
  CloseTextFile(file);
  BringProgressIntoRange();
}

// A progress file that cannot be written keeps its last good contents and is tried again at the next clear.
void SaveProgress() { WriteProgress(); }
