// The key-configuration screens: menu, device choice, key assignment, and the key-name texts.
#pragma once

void MoveConfigMenuCursor();
void DrawConfigMenu();
void MoveDeviceCursor();
void DrawDeviceMenu();
void MoveConfigItem(int player);
void CapturePadButton(int pad);
void CaptureKey();
void DrawAssignScreen();
// Writes the label of value into keyNameLines[line] (pad labels for devices 0 and 2, key labels otherwise).
void KeyName(int line, int value);
// KeyName for all nine lines from workConfig.
void BuildKeyNameLines();
