// Drawing the play scene: the sky, the blocks of every screen of the stage, the characters on top.
#include "play/Render.h"

#include "assets/Assets.h"
#include "platform/video/Graphics.h"
#include "play/Ghost.h"
#include "stages/StageFiles.h"
#include "state/StageLift.h"

namespace {

// On the stage-clear screen the partner stands on the goal block, above the cell's left edge.
void DrawPartnerOnGoal(int sx, int sy, double cellWorldX) {
  const int row = game.stageNumber + kPartnerSheetBase;
  if (game.stageNumber < 0 || row >= kSpriteRows) return;
  const int picture = game.spriteCells[row][0];
  if (game.stageNumber <= 1) {
    DrawImageRotated(sx, sy - 10, 1.0, 0, picture, 1, 0);
  } else {
    DrawImageRotated(sx, sy - 30, 2.0, 0, picture, 1, game.heroine.x > cellWorldX ? 1 : 0);
  }
}

}  // namespace

// Called by the play frame and, under the pause menu, by the pause scene.
void DrawPlayScene() {
  DrawBox(0, 0, kScreenWidth, kScreenHeight, ColourFromRgb(kSkyRed, kSkyGreen, kSkyBlue), 1);
  DrawStageCells();
  DrawActors();
}

// Every live block of every screen, column by column and top to bottom, also those out of view;
// arrow blocks only steer walkers and never show.
void DrawStageCells() {
  ForEachStageCell([](const StageRecord& record, int col, int row, int p) {
    const StageCell& block = record.block[col][row];
    if (block.code < 0 || !IsCellLive(record.hosei[col][row].code)) return;
    const int worldX = col * kCellSize - p * kScreenWidth;
    const int sx = worldX + game.scroll[0];
    const int sy = row * kCellSize - ClampLift(block.lift) * kLiftStepPixels;
    const bool arrow = block.code >= kArrowUp && block.code <= kArrowLeft;
    if (!arrow && block.code < kBlockTypeCount) {
      DrawImageRotated(sx + kCellSize / 2, sy + kCellSize / 2, 1.0, 0, BlockTypeImage(block.code), 1, 0);
    }
    if (game.func_state == kSceneStageClear && block.code == kBlockGoal) DrawPartnerOnGoal(sx, sy, worldX);
  });
}

// The characters in table order, the ghost, then the heroine over all of them.
void DrawActors() {
  for (const Actor& a : game.actors) {
    if (a.active) DrawActor(a, game.heroine);
  }
  DrawGhost();
  DrawActor(game.heroine, game.heroine);
}
