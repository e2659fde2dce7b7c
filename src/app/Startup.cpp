// Start-up settings: the player's key configuration and progress, fonts, and the constant tables.
#include "app/Startup.h"

#include "input/KeyConfig.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "stages/Palette.h"
#include "stages/StageFiles.h"
#include "state/GameState.h"

namespace {

const char* const kProgressPath = "save/save.dat";

// Every font of the game is this face, drawn plain at this thickness.
const char* const kFontFace = "ＭＳ ゴシック";
constexpr int kFontThickness = 8;

struct FontRow {
  int slot;
  int size;
};
constexpr FontRow kFontRows[] = {{kFont32, 32}, {kFont24, 24}, {kFont40, 40}, {kFont16, 16}};

void WriteProgress(TextFile* file) {
  WriteTextBlock(file, game.progress, sizeof game.progress);
  CloseTextFile(file);
}

void CreateFonts() {
  for (const FontRow& font : kFontRows) game.fonts[font.slot] = CreateFontHandle(kFontFace, font.size, kFontThickness);
}

}  // namespace

// A missing progress file starts the player from nothing and is written back at once; a short one
// fills the entries as far as it goes.
void LoadProgress() {
  TextFile* file = OpenTextFile(kProgressPath, false);
  if (file == nullptr) {
    for (int entry = 1; entry < kProgressEntries; ++entry) game.progress[entry] = 0;
    if (TextFile* out = OpenTextFile(kProgressPath, true)) WriteProgress(out);
    return;
  }
  ReadTextBlock(file, game.progress, sizeof game.progress);
  CloseTextFile(file);
}

void LoadStartupSettings() {
  LoadKeyConfig();
  LoadProgress();
  CreateFonts();
  game.stageNumber = 1;
  game.difficulty = 1;
  game.checkpointReached = false;

  FillStageTables();
  FillBlockTypes();
  FillPaletteTables();

  game.stageCleared = false;
  LoadStartupStage();
}

// A progress file that cannot be written is tried again at the next clear.
void SaveProgress() {
  if (TextFile* out = OpenTextFile(kProgressPath, true)) WriteProgress(out);
}
