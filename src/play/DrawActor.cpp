// How each kind of character is pictured: sheet cell, size, mirror and the offset from its position.
#include <cmath>

#include "platform/video/Graphics.h"
#include "play/Render.h"

namespace {

constexpr int kHeroineSheet = 0;
constexpr int kCarryingSheetBase = 10;
constexpr int kBombPicture = 2;
constexpr int kGrowingBeamPicture = 15;

bool IsSheetRow(int row) { return row >= 0 && row < kSpriteRows; }

// A cell of a sprite sheet, or -1 (draws nothing) for a row outside the table.
int SheetCell(int row, int cell) { return IsSheetRow(row) ? game.spriteCells[row][cell] : -1; }

// Every character picture: placed by its centre, upright, with transparency.
void DrawPicture(double x, double y, double scale, int picture, int mirrored) {
  DrawRotatedF(x, y, scale, 0, picture, 1, mirrored);
}

int MirroredByDir(const Actor& a) { return a.dir == kFacingRight ? 1 : 0; }

// The heroine rises in cells 0-3 by anim, sinks in cell 1, and shows cell 4 at the sinking speed 2.
int HeroineCell(const Actor& a) {
  if (a.vy == 2.0) return 4;
  if (a.vy > 0) return 1;
  if (a.anim < 6) return 0;
  if (a.anim < 12) return 1;
  if (a.anim < 18) return 2;
  return 3;
}

// Cell 3 in the air, 4 during the landing pause, else a two-step walk by anim (0 standing still).
int WalkingCell(const Actor& a) {
  if (!a.onGround) return 3;
  if (a.landTimer >= 1) return 4;
  if (a.anim == 0) return 0;
  return a.anim < 12 ? 1 : 2;
}

void DrawHeroine(const Actor& a, double x) {
  const double feet = std::trunc(a.y - 26);
  if (!a.carrying) {
    DrawPicture(x, feet, 2.0, SheetCell(kHeroineSheet, HeroineCell(a)), MirroredByDir(a));
    return;
  }
  const int sheet = game.stageNumber + kCarryingSheetBase;
  if (game.stageNumber < 0 || !IsSheetRow(sheet)) return;
  if (game.stageNumber <= 1) {
    DrawPicture(x, feet, 1.0, SheetCell(sheet, HeroineCell(a)), MirroredByDir(a));
  } else {
    DrawPicture(x, std::trunc(a.y - 36), 2.0, SheetCell(sheet, HeroineCell(a)), MirroredByDir(a));
  }
}

// The goal character is the stage's partner; its two sizes face the heroine under opposite tests.
void DrawGoalCharacter(const Actor& a, const Actor& heroine, double x) {
  const int sheet = game.stageNumber + kPartnerSheetBase;
  if (game.stageNumber < 0 || !IsSheetRow(sheet)) return;
  const int picture = SheetCell(sheet, 0);
  if (game.stageNumber <= 1) {
    DrawPicture(x, std::trunc(a.y - 10) + 16, 1.0, picture, a.x > heroine.x ? 1 : 0);
  } else {
    DrawPicture(x, std::trunc(a.y - 16), 2.0, picture, a.x <= heroine.x ? 1 : 0);
  }
}

// ろろ on the ground since the stage start charges its beam; once it has left the ground it shows
// only its cell 2.
void DrawRoro(const Actor& a, double x, double y) {
  if (a.charge < 0) {
    DrawPicture(x, y, 1.0, SheetCell(kKindWatcher, 2), MirroredByDir(a));
    return;
  }
  DrawPicture(x, y, 1.0, SheetCell(kKindWatcher, 1), MirroredByDir(a));
  DrawPicture(x, y, a.charge / 105.0, game.blockImages[kGrowingBeamPicture], 0);
  DrawPicture(x, y, 1.0, game.beamCells[(a.charge / 5) % kBeamCellCount], 0);
}

}  // namespace

// Used by DrawActors and by the miss and clear screens; heroine gives the goal character her place.
void DrawActor(const Actor& a, const Actor& heroine) {
  const double x = game.scroll[0] + a.x;
  const double y = std::trunc(a.y - 28);
  switch (a.kind) {
    case kKindHeroine: DrawHeroine(a, x); return;
    case kKindBomb: DrawPicture(x, a.y, 1.0, game.blockImages[kBombPicture], 0); return;
    case kKindWalker: DrawPicture(x, a.y, 1.0, SheetCell(kKindWalker, 0), MirroredByDir(a)); return;
    case kKindWatcher: DrawRoro(a, x, y); return;
    case kKindRiser: DrawPicture(x, std::trunc(a.y - 26), 1.0, SheetCell(kKindRiser, 0), MirroredByDir(a)); return;
    case kKindGoalCharacter: DrawGoalCharacter(a, heroine, x); return;
    case kKindPartner:
      if (a.speed == 0) {
        DrawPicture(x, y, 1.0, SheetCell(kKindPartner, 0), MirroredByDir(a));
        return;
      }
      break;
    default: break;
  }
  // もぐらさん, a moving ねね and every kind without a rule of its own; kinds beyond the sheet table
  // have no picture.
  if (!IsSheetRow(a.kind)) return;
  DrawPicture(x, y, 1.0, SheetCell(a.kind, WalkingCell(a)), MirroredByDir(a));
}

// The clear screen's heroine faces the viewer whichever way she was going.
void DrawHeroineClearPose(const Actor& h) {
  if (!IsSheetRow(h.kind)) return;
  DrawPicture(game.scroll[0] + h.x, std::trunc(h.y - 28), 2.0, SheetCell(h.kind, 5), 0);
}

// On the miss screen she falls upright; lying still she is turned on her side beside her place.
void DrawHeroineMissPose(const Actor& h) {
  if (!IsSheetRow(h.kind)) return;
  const int picture = SheetCell(h.kind, 4);
  const double x = game.scroll[0] + h.x;
  const double y = std::trunc(h.y - 28);
  if (h.vy != 0) {
    DrawRotatedF(x, y, 2.0, 0, picture, 1, MirroredByDir(h));
  } else if (h.dir == kFacingRight) {
    DrawRotatedF(x - 20, y + 20, 2.0, -1.5, picture, 1, MirroredByDir(h));
  } else {
    DrawRotatedF(x + 20, y + 20, 2.0, 1.5, picture, 1, MirroredByDir(h));
  }
}
