// The heroine's controls and the shared motion step: sideways move, view scroll, block scan, rise and sink.
#include "play/Motion.h"

#include "play/NearbyCells.h"

namespace {

bool Held(ButtonId button) { return game.buttons[0][button] >= 1; }

int Truncate(double value) { return static_cast<int>(value); }

bool IsLandingBlock(int code) { return code >= kBlockGoal && code <= kBlockSolidLast; }
bool IsArrowBlock(int code) { return code >= kArrowUp && code <= kArrowLeft; }
bool IsRiseControlled(const Actor& actor) { return actor.kind == kKindHeroine || actor.kind == kKindRiser; }

// Turning keeps the old speed; only a frame already facing that way sets it.
void Steer(Actor& heroine, int dir) {
  if (heroine.dir != dir) {
    heroine.dir = dir;
    heroine.anim = 1;
    return;
  }
  heroine.speed = Held(Button2) ? kSlowSpeed : kWalkSpeed;
}

// The view follows the heroine near the screen edges; she never leaves the screen sideways.
void FollowHeroine(Actor& heroine) {
  int& scroll = game.scroll[0];
  if (Truncate(heroine.x) + scroll < kViewFollowLeft && heroine.dir == kFacingLeft) {
    scroll = Truncate(kViewFollowLeft - heroine.x);
  } else if (scroll + heroine.x > kViewFollowRight && heroine.dir == kFacingRight) {
    scroll = Truncate(scroll - heroine.speed);
  }
  const int farthest = (StageScreenCount() - 1) * kScreenWidth;
  if (scroll > farthest) scroll = farthest;
  if (scroll < 0) scroll = 0;
  if (scroll + heroine.x < kScreenBoundLeft) heroine.x = kScreenBoundLeft - scroll;
  if (scroll + heroine.x > kScreenBoundRight) heroine.x = kScreenBoundRight - scroll;
}

// A live landing block the actor touches: walkers turn back, the others land only from above.
void MeetLandingBlock(Actor& actor, const StageCell& block, int column, int row, int screen) {
  if (actor.kind == kKindWalker) {
    actor.vy = -actor.vy;
    actor.dir = 1 - actor.dir;
  }
  bool landed = false;
  if (actor.vy > 0) {
    const double top = BlockHitRect(block.code, column, row, screen, block.lift).top;
    if (top > actor.y - actor.vy) {
      actor.y = top;
      actor.landTimer = 1;
      actor.floating = false;
      landed = true;
    }
  } else if (actor.vy == 0) {
    // Standing still is judged against the cell's unlifted top.
    landed = row * kCellSize + game.blockTypes[block.code].hitTop >= actor.y;
  }
  if (!landed) return;
  actor.onGround = true;
  if (block.code == kBlockGoal && actor.carrying) game.stageCleared = true;
}

// An arrow's centre points a walker a new way; dir becomes 1 even for the left arrow.
void MeetArrow(Actor& walker, int code) {
  walker.dir = kFacingRight;
  switch (code) {
    case kArrowUp:
      walker.speed = 0;
      walker.vy = -kWalkSpeed;
      break;
    case kArrowDown:
      walker.speed = 0;
      walker.vy = kWalkSpeed;
      break;
    case kArrowRight:
      walker.speed = kWalkSpeed;
      walker.vy = 0;
      break;
    default:
      walker.speed = -kWalkSpeed;
      walker.vy = 0;
      break;
  }
}

// Each touching cell acts with what the cells before it left; only landing blocks and arrows act.
void ScanBlocks(Actor& actor) {
  ForEachCellNear(actor, kBlockGoal, kArrowLeft, [&actor](const StageRecord& record, int column, int row, int screen) {
    const StageCell& block = record.block[column][row];
    if (IsLandingBlock(block.code)) {
      if (IsCellLive(record.hosei[column][row].code) &&
          TouchesCell(actor, block.code, block.lift, column, row, screen)) {
        MeetLandingBlock(actor, block, column, row, screen);
      }
    } else if (IsArrowBlock(block.code) && actor.kind == kKindWalker &&
               TouchesCell(actor, block.code, block.lift, column, row, screen)) {
      // Arrows steer walkers whatever the cell's difficulty marker says.
      MeetArrow(actor, block.code);
    }
  });
}

void ControlVertical(Actor& actor) {
  if (actor.kind == kKindWalker) {
    if (actor.onGround) actor.vy = -actor.vy;
    return;
  }
  const bool riseControlled = IsRiseControlled(actor);
  const bool rising = riseControlled && Held(Button1);
  if (actor.onGround) {
    actor.vy = 0;
    if (rising) {
      AdvanceAnim(actor);
      actor.vy -= kTakeOff;
      actor.floating = true;
    }
  } else if (rising) {
    AdvanceAnim(actor);
    actor.vy -= kRiseAcceleration;
    if (actor.vy < kRiseLimit) actor.vy = kRiseLimit;
  } else if (riseControlled) {
    actor.vy += kSinkAcceleration;
    if (actor.vy > kSinkLimit) actor.vy = kSinkLimit;
    actor.floating = true;
  }
}

}  // namespace

void AdvanceAnim(Actor& actor) {
  actor.anim += 1;
  if (actor.anim > kAnimCycle) actor.anim = 1;
}

void ControlHeroine() {
  Actor& heroine = game.heroine;
  if (heroine.anim > kAnimCycle) heroine.anim = 1;
  // The frame after a landing ignores the controls.
  if (heroine.landTimer != 0) return;
  if (Held(Left)) {
    Steer(heroine, kFacingLeft);
  } else if (Held(Right)) {
    Steer(heroine, kFacingRight);
  } else {
    if (Held(Button2)) {
      heroine.speed -= kBrake;
    } else if (heroine.floating) {
      heroine.speed -= kGlideSlowdown;
    } else {
      heroine.speed = 0;
    }
    if (heroine.speed < 0) heroine.speed = 0;
  }
}

void MoveActor(Actor& actor) {
  if (actor.dir == kFacingRight) {
    actor.x += actor.speed;
  } else {
    actor.x -= actor.speed;
  }
  if (actor.kind == kKindHeroine) FollowHeroine(actor);

  actor.onGround = false;
  if (actor.landTimer > 0) actor.landTimer -= 1;
  ScanBlocks(actor);
  ControlVertical(actor);

  if (actor.vy < kVelocityMin) actor.vy = kVelocityMin;
  if (actor.vy > kVelocityMax) actor.vy = kVelocityMax;
  if (actor.vy != 0) {
    actor.y += actor.vy;
    if (actor.kind == kKindHeroine && actor.y < kCeiling) actor.y = kCeiling;
  }
}

bool TouchesCell(const Actor& actor, int code, int lift, int column, int row, int screen) {
  const HitRect cell = BlockHitRect(code, column, row, screen, lift);
  return cell.right >= actor.x + actor.box[0] && actor.x + actor.box[1] >= cell.left &&
         cell.bottom >= actor.y + actor.box[2] && actor.y + actor.box[3] >= cell.top;
}
