// The title screen: START (NORMAL/HARD once opened), STAGE n and CONFIG over a backdrop of sprites.
#include "menu/Title.h"

#include <cstdio>

#include "input/Input.h"
#include "platform/text/Language.h"
#include "platform/text/Text.h"
#include "platform/video/Graphics.h"
#include "state/GameState.h"

namespace {

// The NORMAL/HARD choice opens with entry 1 of progress at 4 for right but 15 for left. The game
// itself never stores either (it records 3 at most), so only a progress file made by hand opens it.
constexpr int kHardOpensRight = 4;
constexpr int kHardOpensLeft = 15;

struct BackdropSprite {
  int row;
  int x, y;
  double scale;
  double angle;
  int mirrored;
};

// The cast around the menu, drawn in this order so that later ones cover earlier ones.
constexpr BackdropSprite kBackdrop[] = {
    {31, 120, 130, 1.0, 0.0, 0}, {31, 460, 130, 1.0, 0.0, 1},
    {32, 160, 60, 2.0, 0.0, 0},  {33, 320, 60, 2.0, 0.0, 0},
    {34, 480, 60, 2.0, 0.0, 0},  {35, 80, 180, 2.0, 0.0, 0},
    {36, 240, 180, 2.0, 0.0, 0}, {37, -40, 520, 16.0, static_cast<double>(0.9f), 0},
    {38, 400, 180, 2.0, 0.0, 0}, {39, 480, 180, 2.0, 0.0, 0},
    {40, 560, 180, 2.0, 0.0, 0}, {41, 200, 420, 2.0, 0.0, 0},
    {42, 320, 420, 2.0, 0.0, 0}, {43, 440, 420, 2.0, 0.0, 0},
    {44, 540, 300, 2.0, 0.0, 0}, {45, 600, 300, 2.0, 0.0, 0},
};

int ProgressEntry(int entry) { return entry >= 0 && entry < kProgressEntries ? game.progress[entry] : 0; }

// The highest stage cleared on the difficulty being played.
int ClearedOnDifficulty() { return ProgressEntry(game.difficulty); }

void StepRight() {
  if (game.titleCursor == kStartLine) {
    if (ProgressEntry(1) != kHardOpensRight) return;
    if (++game.difficulty > kDifficultyHard) game.difficulty = kDifficultyNormal;
  } else if (game.titleCursor == kStageLine) {
    if (game.stageNumber > ClearedOnDifficulty()) {
      game.stageNumber = 1;
    } else if (++game.stageNumber > kLastStageWithRecords) {
      game.stageNumber = 1;
    }
  }
}

void StepLeft() {
  if (game.titleCursor == kStartLine) {
    if (ProgressEntry(1) != kHardOpensLeft) return;
    if (--game.difficulty < kDifficultyNormal) game.difficulty = kDifficultyHard;
  } else if (game.titleCursor == kStageLine) {
    if (--game.stageNumber < 1) {
      const int cleared = ClearedOnDifficulty();
      game.stageNumber = cleared + 1 > kLastStageWithRecords ? kLastStageWithRecords : cleared + 1;
      if (cleared == 0) game.stageNumber = 1;
    }
  }
}

const char* StartLineText() {
  if (ProgressEntry(1) != kHardOpensRight) return Translate("ＳＴＡＲＴ");
  return Translate(game.difficulty == kDifficultyNormal ? "ＮＯＲＭＡＬ" : "ＨＡＲＤ");
}

}  // namespace

// Only the first of up, down, right and left that is newly pressed acts.
void UpdateTitle() {
  if (NewlyPressed(Up)) {
    if (--game.titleCursor < kStartLine) game.titleCursor = kConfigLine;
  } else if (NewlyPressed(Down)) {
    if (++game.titleCursor > kConfigLine) game.titleCursor = kStartLine;
  } else if (NewlyPressed(Right)) {
    StepRight();
  } else if (NewlyPressed(Left)) {
    StepLeft();
  }
}

void DrawTitle() {
  DrawBox(0, 0, kScreenWidth, kScreenHeight, ColourFromRgb(kSkyRed, kSkyGreen, kSkyBlue), 1);
  int lineColours[3] = {kGrey, kGrey, kGrey};
  if (game.titleCursor >= kStartLine && game.titleCursor <= kConfigLine) lineColours[game.titleCursor] = kWhite;
  const int font = game.fonts[kFont32];
  DrawTextWithFont(135, 115, Translate("かえでフワリング"), game.colours[kWhite], font);
  for (const BackdropSprite& s : kBackdrop) {
    DrawImageRotated(s.x, s.y, s.scale, s.angle, game.spriteCells[s.row][0], 1, s.mirrored);
  }
  DrawTextWithFont(260, 265, StartLineText(), game.colours[lineColours[kStartLine]], font);
  DrawImageRotated(200, 280 + 35 * game.titleCursor, 2.0, 0.0, game.spriteCells[0][4], 1, 1);
  char stageText[32];  // "ＳＴＡＧＥ　" and any int fit
  std::snprintf(stageText, sizeof stageText, Translate("ＳＴＡＧＥ　%d"), game.stageNumber);
  DrawTextWithFont(230, 300, stageText, game.colours[lineColours[kStageLine]], font);
  DrawTextWithFont(260, 335, Translate("コンフィグ"), game.colours[lineColours[kConfigLine]], font);
}
