// The assist as play shows it: whether it is on, and the small mark in the corner of the play screen.
#pragma once

// True while the game runs slower than full speed or a miss costs no life.
bool AssistOn();
// The play and pause scenes, last: a small badge in the top left corner while the assist is on.
void DrawAssistMark();
