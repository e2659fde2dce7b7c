// The ghost's path, kept as the poses the play drawing needs, and its drawing through the kit's draw alpha.
#include "play/Ghost.h"

#include "platform/video/Graphics.h"
#include "play/Render.h"

namespace {

struct GhostPose {
  double x, y, vy;
  int anim, dir;
  bool carrying;
};

GhostPose path[kMostGhostFrames];
int pathLength = 0;
int framesRun = 0;  // frames of play the try has run

}  // namespace

void ClearGhostPath() { pathLength = 0; }

bool AddGhostPose(const Actor& heroine) {
  if (pathLength >= kMostGhostFrames) return false;
  path[pathLength++] = GhostPose{heroine.x, heroine.y, heroine.vy, heroine.anim, heroine.dir, heroine.carrying};
  return true;
}

int GhostPathLength() { return pathLength; }

void RestartGhost() { framesRun = 0; }

void AdvanceGhost() { ++framesRun; }

// A frame of play draws before the main loop moves the ghost on; the pause screen draws the frame it stopped on.
void DrawGhost() {
  const int frame = game.func_state == kScenePause ? framesRun - 1 : framesRun;
  if (frame < 0 || frame >= pathLength) return;
  const GhostPose& pose = path[frame];
  Actor ghost{};
  ghost.kind = kKindHeroine;
  ghost.x = pose.x;
  ghost.y = pose.y;
  ghost.vy = pose.vy;
  ghost.anim = pose.anim;
  ghost.dir = pose.dir;
  ghost.carrying = pose.carrying;
  SetDrawAlpha(kGhostAlpha);
  DrawActor(ghost, game.heroine);
  SetDrawAlpha(255);
}
