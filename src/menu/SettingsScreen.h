// The settings screen, reached from the title by the pause button: the lines of SettingsLines.h by keys, pad, mouse and
// touch, each change saved at once.
#pragma once

// Title row, after its decide handling: Button4 newly pressed opens the settings screen on its first line.
void OpenSettingsOnButton4();
// Scene 61: Up and Down choose a line, Left and Right change it (and settings.txt), decide on the back line or cancel
// go back to the title.
void RunSettingsRow();
// Title drawing: "２：せってい" with the key of player 1's keyboard Button4.
void DrawSettingsHint();
