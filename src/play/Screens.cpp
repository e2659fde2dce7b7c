// The screens around play: stage intro, game over, pause menu, miss, stage clear, and the frame rate.
#include "play/Screens.h"

#include <algorithm>
#include <cstdio>

#include "platform/text/Language.h"
#include "platform/text/Text.h"
#include "platform/video/Graphics.h"
#include "play/AssistMark.h"
#include "play/Medals.h"
#include "play/PlayTime.h"
#include "play/Render.h"
#include "state/GameState.h"

namespace {

constexpr int kClearTimeX = 240, kClearTimeY = 40;

constexpr const char* kStageLine = "STAGE　%d";
constexpr int kStageLineX = 220;
constexpr int kStageLineY = 150;
// The heroine's picture on the intro and game-over screens: row 0, cell 4.
constexpr int kHeroineRow = 0;
constexpr int kHeroineCell = 4;

void DrawStageLine() {
  DrawFormattedText(kStageLineX, kStageLineY, game.colours[kWhite], game.fonts[kFont32], Translate(kStageLine),
                    game.stageNumber);
}

void DrawGround(int r, int g, int b) { DrawBox(0, 0, kScreenWidth, kScreenHeight, ColourFromRgb(r, g, b), 1); }

// The clear screen's lines stand on a pale panel as wide as the longest: over the stage's blocks (a tower's top
// under the medal line) dark ink could not be read.
constexpr int kClearLineHeight = 30, kClearPanelMargin = 6;
constexpr unsigned int kClearPanel = 0xE8F8FF;

constexpr int kMostClearLines = 3;

struct ClearLine {
  char text[128];
  unsigned int ink;
};

struct ClearLines {
  ClearLine lines[kMostClearLines];
  int count = 0;
  void Add(unsigned int ink, const char* format, const char* value = "") {
    if (count == kMostClearLines) return;
    std::snprintf(lines[count].text, sizeof lines[count].text, Translate(format), value);
    lines[count++].ink = ink;
  }
};

// The try's time; whether it beat the stored best, or that an assisted clear keeps none; the medal the clear earned
// against the stage's target, louder when it beats the best's (a stage without a target, or an assisted clear, has
// none).
ClearLines LinesOfTheClear() {
  ClearLines clear;
  clear.Add(kInkOnSky, "タイム　%s", FormatTime(game.lastTryFrames).c_str());
  if (game.lastTryNewBest) clear.Add(kChosenInkOnSky, "ベストタイム　こうしん！");
  if (AssistOn()) clear.Add(kInkOnSky, "アシストでクリア");
  if (game.lastTryTarget > 0) {
    const char* name = Translate(MedalName(static_cast<Medal>(game.lastTryMedal)));
    if (game.lastTryNewMedal) {
      clear.Add(kChosenInkOnSky, "あたらしいメダル　%s！", name);
    } else {
      clear.Add(kInkOnSky, "メダル　%s", name);
    }
  }
  return clear;
}

void DrawClearLines() {
  const ClearLines clear = LinesOfTheClear();
  const int font = game.fonts[kFont24];
  int width = 0;
  for (int i = 0; i < clear.count; ++i) width = std::max(width, GetTextWidth(clear.lines[i].text, font));
  const int bottom = kClearTimeY + clear.count * kClearLineHeight;
  DrawBox(kClearTimeX - kClearPanelMargin, kClearTimeY - kClearPanelMargin, kClearTimeX + width + kClearPanelMargin,
          bottom, kClearPanel, 1);
  for (int i = 0; i < clear.count; ++i) {
    DrawTextWithFont(kClearTimeX, kClearTimeY + i * kClearLineHeight, clear.lines[i].text, clear.lines[i].ink, font);
  }
}

void DrawActiveCharacters() {
  for (const Actor& actor : game.actors) {
    if (actor.active) DrawActor(actor, game.heroine);
  }
}

}  // namespace

void DrawStageIntro() {
  DrawRotatedF(220, 210, 2.0, 0, game.spriteCells[kHeroineRow][kHeroineCell], 1, 1);
  DrawFormattedText(270, 200, game.colours[kWhite], game.fonts[kFont32], Translate("×　%d"), game.heroine.lives);
  DrawStageLine();
}

void DrawGameOver() {
  DrawRotatedF(180, 215, 1.0, -1.5, game.spriteCells[kHeroineRow][kHeroineCell], 1, 1);
  DrawStageLine();
  DrawTextWithFont(220, 200, "GAME OVER", game.colours[kWhite], game.fonts[kFont32]);
}

void DrawPauseMenu() {
  DrawBox(100, 220, 540, 260, game.colours[kRed], 1);
  const bool continueChosen = game.pauseChoice == 0;
  const unsigned int chosen = game.colours[kWhite];
  const unsigned int other = game.colours[kGrey];
  DrawTextWithFont(150, 220, Translate("続ける"), continueChosen ? chosen : other, game.fonts[kFont32]);
  DrawTextWithFont(350, 220, Translate("あきらめる"), continueChosen ? other : chosen, game.fonts[kFont32]);
}

void DrawMissScene() {
  DrawGround(255, 128, 128);
  DrawStageCells();
  DrawActiveCharacters();
  DrawHeroineMissPose(game.heroine);
}

void DrawClearScene() {
  DrawGround(kSkyRed, kSkyGreen, kSkyBlue);
  DrawStageCells();
  DrawActiveCharacters();
  DrawHeroineClearPose(game.heroine);
  DrawClearLines();
}

void DrawFrameRate(int x, int y) {
  if (game.averageFrameMs == 0) return;
  DrawFormattedTextDefault(x, y, game.colours[kWhite], "[%.1f]", 1000.0 / game.averageFrameMs);
}
