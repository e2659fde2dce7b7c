// Stage start: every try rebuilds the characters from the stage's cells and places the heroine.
#include "play/StageStart.h"

#include "assets/Music.h"
#include "platform/audio/Sound.h"
#include "stages/StageFiles.h"
#include "state/GameState.h"
#include "state/StageLift.h"

namespace {

constexpr double kWalkerSpeed = 2.0;

// Cell centres in the world; a lifted cell's centre is 4 pixels higher per step.
double CellCentreX(int col, int screen) { return col * kCellSize + kCellSize / 2 - screen * kScreenWidth; }
double CellCentreY(int row, int lift) { return row * kCellSize + kCellSize / 2 - kLiftStepPixels * ClampLift(lift); }

void ResetHeroineForTry() {
  Actor& h = game.heroine;
  h.box[0] = -10;
  h.box[1] = 10;
  h.box[2] = -40;
  h.box[3] = 0;
  h.kind = kKindHeroine;
  h.active = true;
  h.speed = 0;
  h.vy = 0;
  h.floating = false;
}

// dir, onGround, landTimer, floating and carrying keep what the slot held.
void ClearActorSlots() {
  for (Actor& a : game.actors) {
    a.kind = kKindMole;
    a.x = 16.0;
    a.y = -100.0;
    a.speed = 0;
    a.vy = 0;
    a.box[0] = -10;
    a.box[1] = 10;
    a.box[2] = -10;
    a.box[3] = 10;
    a.active = false;
    a.anim = 0;
    a.charge = 0;
    a.lives = 0;
    a.missPop = false;
  }
}

// A walker's param is its first direction: 0 up, 1 down, 2 right, 3 left; any other stands still.
void SetWalkerDirection(Actor& a, int param) {
  switch (param) {
    case 0:
      a.vy = -kWalkerSpeed;
      a.speed = 0;
      break;
    case 1:
      a.vy = kWalkerSpeed;
      a.speed = 0;
      break;
    case 2:
      a.speed = kWalkerSpeed;
      a.vy = 0;
      a.dir = kFacingRight;
      break;
    case 3:
      a.speed = kWalkerSpeed;
      a.vy = 0;
      a.dir = kFacingLeft;
      break;
    default: break;
  }
}

// The characters fill slots 0 upwards in scan order; characters beyond the 200th slot are left out.
void PlaceCharacters() {
  int next = 0;
  ForEachStageCell([&next](const StageRecord& record, int col, int row, int p) {
    const StageCell& cell = record.chara[col][row];
    if (cell.code > 0 && IsCellLive(record.hosei[col][row].code)) {
      if (next >= kActorCount) return;
      Actor& a = game.actors[next++];
      a.active = true;
      a.kind = cell.code;
      if (a.kind == kKindWalker) SetWalkerDirection(a, cell.param);
      // After a checkpoint the try starts at the goal character, with the view on its screen.
      if (a.kind == kKindGoalCharacter && game.checkpointReached) {
        game.heroine.x = CellCentreX(col, p);
        game.heroine.y = CellCentreY(row, cell.lift);
        game.scroll[0] = p * kScreenWidth;
      }
      a.x = CellCentreX(col, p);
      a.y = CellCentreY(row, cell.lift);
    } else if (cell.code == kKindHeroine && p == 0 && !game.checkpointReached) {
      // Her feet on the start cell's bottom edge; the cell's lift and marker do not matter.
      game.heroine.x = CellCentreX(col, 0);
      game.heroine.y = (row + 1) * kCellSize;
    }
  });
}

}  // namespace

// Called by the stage set-up scene once per try, after scroll was set to 0.
void StartStage() {
  ResetHeroineForTry();
  ClearActorSlots();
  PlaceCharacters();
  PlaySoundHandle(game.sounds[kSoundStage], kPlayLoop);
  StopMusic(kSoundConversation);
}
