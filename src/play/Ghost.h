// The ghost: a half-transparent heroine replaying a chosen clear beside the player's try, one pose per frame of play.
// It is only drawn: nothing of play reads it.
#pragma once

#include "state/GameState.h"

// Ten minutes of play; a longer run's ghost stops there.
constexpr int kMostGhostFrames = 10 * 60 * 60;
// How much of the ghost covers what lies beneath it, of 255.
constexpr int kGhostAlpha = 128;

// Forgets the path: no ghost is drawn until poses are added again.
void ClearGhostPath();
// The heroine's pose after the run's next frame of play; false once the path is full.
bool AddGhostPose(const Actor& heroine);
int GhostPathLength();
// The ghost's place in its run: back to its first frame when a try starts, one frame on after each frame of play the
// try has run (the main loop moves it, after the scene).
void RestartGhost();
void AdvanceGhost();
// Drawn by the play scene between the characters and the heroine: the pose of the frame of play being drawn.
void DrawGhost();
