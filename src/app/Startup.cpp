// Start-up settings: the player's key configuration and progress, fonts, and the constant tables.
#include "app/Startup.h"

#include "editor/Palette.h"
#include "input/KeyConfig.h"
#include "platform/text/Language.h"
#include "platform/text/Text.h"
#include "stages/Progress.h"
#include "stages/StageFiles.h"
#include "state/GameState.h"

namespace {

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

}  // namespace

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
