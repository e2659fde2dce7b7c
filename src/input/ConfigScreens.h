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
// The label of value on assignment row line of a device (an index into keyConfigs): pad labels for the
// pads, where the direction rows are empty, key labels for the keyboards; nullptr for a value without one.
const char* KeyNameLabel(int device, int line, int value);
// The name of a key of player 1's keyboard in the language in use, as its assignment rows show it (alike on
// every button row); "" for a key without a name.
const char* KeyboardKeyName(int code);
// True when the key screens have a name for the key with scan code `code` (its low 8 bits), bindable on screen or not.
bool KeyHasLabel(int code);
// Writes the label of value into keyNameLines[line] (pad labels for devices 0 and 2, key labels otherwise).
void KeyName(int line, int value);
// KeyName for all nine lines from workConfig.
void BuildKeyNameLines();
