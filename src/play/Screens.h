// The screens around play: stage intro, game over, pause menu, miss, stage clear, and the frame rate.
#pragma once

// Scene 90, on the cleared screen: the stage number, the heroine and her lives.
void DrawStageIntro();
// Scene 91, on the cleared screen.
void DrawGameOver();
// Scene 92, over the play scene drawn in the same frame.
void DrawPauseMenu();
// Scene 97: the stage on a pink ground and the heroine in her miss pose.
void DrawMissScene();
// Scene 99: the stage with the partner on each goal block and the heroine in her clear pose.
void DrawClearScene();
// The play frame's last drawing: the measured frames per second, nothing before the first block of 60.
void DrawFrameRate(int x, int y);
