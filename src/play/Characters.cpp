// The characters' turn in a play frame: motion step, after-step, and the watcher facing the heroine.
#include "play/Characters.h"

#include "play/Motion.h"

void UpdateCharacters() {
  for (Actor& actor : game.actors) {
    if (!actor.active) continue;
    MoveActor(actor);
    AfterMove(actor);
    if (actor.kind == kKindWatcher) WatchHeroine(actor);
  }
}

void AfterMove(Actor& actor) {
  if (actor.kind != kKindBomb && actor.kind != kKindWatcher) AdvanceAnim(actor);
  if (actor.y > kRemovalLine) actor.active = false;
  if (actor.kind == kKindWalker && actor.y <= kWalkerTop) actor.vy = -actor.vy;
}

void WatchHeroine(Actor& actor) {
  if (!actor.onGround) actor.charge = -1;
  actor.dir = actor.x > game.heroine.x ? kFacingLeft : kFacingRight;
}
