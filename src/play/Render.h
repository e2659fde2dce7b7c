// Drawing the play scene: sky, blocks of every screen, the characters and the heroine on top.
#pragma once

#include "state/GameState.h"

void DrawPlayScene();
void DrawStageCells();
void DrawActors();
void DrawActor(const Actor& actor, const Actor& heroine);
void DrawHeroineClearPose(const Actor& heroine);
void DrawHeroineMissPose(const Actor& heroine);
