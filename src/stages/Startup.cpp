// Start-up settings: the player's key configuration and progress, fonts, and the constant tables.
#include "stages/Startup.h"

#include "input/KeyConfig.h"
#include "platform/Files.h"
#include "platform/Language.h"
#include "platform/Text.h"
#include "stages/Palette.h"
#include "stages/StageFiles.h"
#include "state/GameState.h"

namespace {

const char* const kProgressPath = "save/save.dat";

// Every font of the game is this face, drawn plain at this thickness. English texts take a narrow Latin face
// of the same sizes, so they keep to the room their Japanese originals have.
const char* const kFontFace = "ＭＳ ゴシック";
const char* const kEnglishFontFace = "DejaVu Sans Condensed";
constexpr int kFontThickness = 8;

struct FontRow {
  int slot;
  int size;
};
constexpr FontRow kFontRows[] = {{kFont32, 32}, {kFont24, 24}, {kFont40, 40}, {kFont16, 16}};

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

void CreateGameFonts() {
  const char* face = CurrentLanguage() == Language::kEnglish ? kEnglishFontFace : kFontFace;
  for (const FontRow& font : kFontRows) game.fonts[font.slot] = CreateFontHandle(face, font.size, kFontThickness);
}

void LoadStartupSettings() {
  LoadKeyConfig();
  LoadProgress();
  CreateGameFonts();
  game.stageNumber = 1;
  game.difficulty = kDifficultyNormal;
  game.checkpointReached = false;

  FillStageTables();
  FillBlockTypes();
  FillPaletteTables();

  game.stageCleared = false;
  LoadStartupStage();
}

// A progress file that cannot be written keeps its last good contents and is tried again at the next clear.
void SaveProgress() { WriteProgress(); }
