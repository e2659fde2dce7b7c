// The editor's help lines: a key of player 1's keyboard, named as the key screens name it, and what it does.
#pragma once

// Lines of keyNameLines, in the key screens' row order: down, left, right, up, then the five buttons.
constexpr int kDownKeyLine = 0;
constexpr int kUpKeyLine = 3;
constexpr int kButton1Line = 4;
constexpr int kButton2Line = 5;
constexpr int kButton3Line = 6;
constexpr int kButton5Line = 8;

// One help text at (x, y) in the 16-pixel font, white; format holds one %s for the key's name.
void DrawHelp(int x, int y, const char* format, int keyLine);
// Names player 1's keyboard keys in keyNameLines, as the help lines show them.
void NameKeyboardKeysForHelp();
