// The screens around play: stage intro, game over, pause menu, miss, stage clear, and the frame rate.
#include "play/Screens.h"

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

// The medal the clear earned against the stage's target, said louder when it beats the best's; a stage without a
// target, or an assisted clear, has none.
void DrawMedalLine() {
  if (game.lastTryMedal < 0) return;
  const char* name = Translate(MedalName(static_cast<Medal>(game.lastTryMedal)));
  const int y = kClearTimeY + 60;
  if (game.lastTryNewMedal) {
    DrawFormattedText(kClearTimeX, y, kChosenInkOnSky, game.fonts[kFont24], Translate("あたらしいメダル　%s！"), name);
  } else {
    DrawFormattedText(kClearTimeX, y, kInkOnSky, game.fonts[kFont24], Translate("メダル　%s"), name);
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
  // The try's time, and whether it beat the stored best.
  DrawFormattedText(kClearTimeX, kClearTimeY, kInkOnSky, game.fonts[kFont24], Translate("タイム　%s"),
                    FormatTime(game.lastTryFrames).c_str());
  if (game.lastTryNewBest) {
    DrawTextWithFont(kClearTimeX, kClearTimeY + 30, Translate("ベストタイム　こうしん！"), kChosenInkOnSky,
                     game.fonts[kFont24]);
  }
  // An assisted clear keeps no best time, and says why.
  if (AssistOn()) {
    DrawTextWithFont(kClearTimeX, kClearTimeY + 30, Translate("アシストでクリア"), kInkOnSky, game.fonts[kFont24]);
  }
  DrawMedalLine();
}

void DrawFrameRate(int x, int y) {
  if (game.averageFrameMs == 0) return;
  DrawFormattedTextDefault(x, y, game.colours[kWhite], "[%.1f]", 1000.0 / game.averageFrameMs);
}
