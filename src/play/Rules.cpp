// The rules of a try: what touching a character does, the play frame's order, the miss and clear motions.
#include "play/Rules.h"

#include "input/Input.h"
#include "platform/audio/Sound.h"
#include "platform/video/Window.h"
#include "play/Characters.h"
#include "play/Motion.h"
#include "play/NearbyCells.h"
#include "play/Render.h"
#include "play/Screens.h"

namespace {

// The codes the celebration hop lands on; the live-cell rule does not apply there.
constexpr int kHopBlockLast = 4;
constexpr int kFrameRateX = 0;
constexpr int kFrameRateY = 465;

void StartMiss() {
  game.heroine.missPop = true;
  game.sceneTimer = kMissFrames;
  game.func_state = kSceneMiss;
}

// Slots in table order; a harmful touch ends the loop, so later partners stay where they are.
void TouchCharacters() {
  Actor& heroine = game.heroine;
  for (Actor& actor : game.actors) {
    const Contact contact = ContactWith(actor);
    if (contact == Contact::None || !Touches(heroine, actor)) continue;
    if (contact == Contact::PickUp) {
      heroine.carrying = true;
      if (actor.kind == kKindGoalCharacter) game.checkpointReached = true;
      actor.active = false;
      continue;
    }
    StartMiss();
    return;
  }
}

void LandForHop(Actor& heroine, const StageCell& block, int column, int row, int screen) {
  const double top = BlockHitRect(block.code, column, row, screen, block.lift).top;
  if (heroine.vy > 0) {
    if (top > heroine.y - heroine.vy) {
      heroine.onGround = true;
      heroine.y = top;
      heroine.landTimer = kHopPause;
    }
  } else if (heroine.vy == 0 && top >= heroine.y) {
    heroine.onGround = true;
  }
}

}  // namespace

Contact ContactWith(const Actor& actor) {
  if (!actor.active || actor.kind == kKindWatcher) return Contact::None;
  if (actor.kind == kKindGoalCharacter || actor.kind == kKindPartner) return Contact::PickUp;
  return Contact::Miss;
}

bool FellOut(const Actor& heroine) { return heroine.y > kFallOutLine; }

bool Touches(const Actor& heroine, const Actor& actor) {
  return actor.x + actor.box[1] >= heroine.x + heroine.box[0] && heroine.x + heroine.box[1] >= actor.x + actor.box[0] &&
         actor.y + actor.box[3] >= heroine.y + heroine.box[2] && heroine.y + heroine.box[3] >= actor.y + actor.box[2];
}

void NoteFocusLoss() {
  if (FocusLostThisFrame()) game.focusLostInTry = true;
}

void ForgetEarlierFocusLoss() { game.focusLostInTry = FocusLostThisFrame(); }

// Later writes of func_state win: a pause overrides a clear, a clear overrides a miss by touch.
void PlayFrame() {
  NoteFocusLoss();
  ControlHeroine();
  MoveActor(game.heroine);
  UpdateCharacters();
  TouchCharacters();
  if (FellOut(game.heroine)) {
    StartMiss();
    return;
  }
  DrawPlayScene();
  if (game.stageCleared) {
    for (Actor& actor : game.actors) actor.anim = 0;
    game.sceneTimer = kClearFrames;
    game.func_state = kSceneStageClear;
  }
  // A window that loses the focus pauses the game as the pause button does: play never runs on unseen.
  if (NewlyPressed(Button4) || game.focusLostInTry) {
    game.focusLostInTry = false;
    game.pauseChoice = 0;
    game.func_state = kScenePause;
  }
  DrawFrameRate(kFrameRateX, kFrameRateY);
}

void MissFall(Actor& heroine) {
  heroine.onGround = false;
  if (heroine.landTimer > 0) heroine.landTimer -= 1;
  if (heroine.missPop) {
    heroine.vy = kMissPop;
    heroine.missPop = false;
  }
  heroine.vy += kMissGravity;
  if (heroine.vy != 0) heroine.y += heroine.vy;
}

void CelebrationHop(Actor& heroine) {
  heroine.onGround = false;
  if (heroine.landTimer > 0) heroine.landTimer -= 1;
  ForEachCellNear(heroine, kBlockGoal, kHopBlockLast,
                  [&heroine](const StageRecord& record, int column, int row, int screen) {
                    const StageCell& block = record.block[column][row];
                    if (block.code < kBlockGoal || block.code > kHopBlockLast) return;
                    if (TouchesCell(heroine, block.code, block.lift, column, row, screen)) {
                      LandForHop(heroine, block, column, row, screen);
                    }
                  });
  if (heroine.onGround) {
    heroine.vy = 0;
    if (heroine.landTimer == 0) {
      heroine.vy = kHop;
      heroine.missPop = false;
      PlaySoundHandle(game.sounds[kSoundJump], kPlayOnce);
    }
  } else {
    heroine.vy += kHopGravity;
  }
  if (heroine.vy != 0) heroine.y += heroine.vy;
}
