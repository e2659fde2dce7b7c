// Drawing the play scene: sky, blocks of every screen, the characters and the heroine on top.
#pragma once

#include "state/GameState.h"

void DrawPlayScene();
void DrawStageCells();
void DrawActors();
void DrawActor(const Actor& actor, const Actor& heroine);
void DrawHeroineClearPose(const Actor& heroine);
void DrawHeroineMissPose(const Actor& heroine);
// The one door for pictures placed by their centre: x and y become single-precision floats.
void DrawRotatedF(double x, double y, double scale, double angle, int image, int transparent, int mirrored);
