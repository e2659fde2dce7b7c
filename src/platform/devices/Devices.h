// The kit's input devices: the keyboard in scan-code numbering and two pads as 16-bit words.
#pragma once

#include <string>

// Fills keys[k] with 1 when the key with scan code k is down, else 0 (256 entries).
void ReadKeyboard(unsigned char* keys);
// True when some key of a keyboard reports scan code `code` (0-255); codes without a key can never be pressed.
bool KeyboardHasKey(int code);
// The state word of pad 1 or 2: bit 0 down, 1 left, 2 right, 3 up, 4 A, 5 B, 6 X, 7 Y, 8 LB, 9 RB,
// 10 left-stick click, 11 Back, 12 right-stick click, 13 Start, 14 LT, 15 RT. 0 when there is no pad.
int ReadPad(int padNumber);

// Scripted input in place of the devices (headless runs and replays). Lines "COUNT [INPUT ...]"; the inputs "P1:UNPLUG"
// and "P1:PLUG" (or P2) pull a pad out and put it back: while out it holds nothing. The mouse: "MOUSE:x,y" puts the
// pointer on that point of the picture (it stays there for the later lines; outside 0-639, 0-479 it is off the
// picture), "LMB" and "RMB" hold its buttons for the line, "TAP" holds the left one as a finger on a touch screen does
// (a tap where the pointer stands), "WHEEL:+1" / "WHEEL:-1" turn the wheel on the line's first frame. "FOCUSLOST" acts
// on the line's first frame as the window losing the keyboard focus does. Returns false with a message naming the line
// when the script is malformed (the devices stay as they were). Frame 1 of the script is CurrentFrame() 1; after its
// last line nothing is held. StopKit unloads it.
bool LoadInputScript(const std::string& path, std::string& error);
// The same from the script's text (a replay read into memory).
bool LoadInputScriptText(const std::string& text, std::string& error);
// Shifts the loaded script so that its frame 1 is the kit frame after `frame` (a replay started mid-run).
void StartInputScriptAfter(int frame);
bool InputScriptActive();
// A script is loaded and this frame lies past its last line: what it stood in for is the player's again where a
// script never speaks (the page's touch buttons).
bool InputScriptRunOut();
// The loaded script is a replay being watched: from now until it is unloaded its FOCUSLOST lines alone say when
// the focus is lost, and the window's own focus changes leave the watched run alone.
void LetInputScriptHoldFocus();
// Unloads the script: the devices are read again.
void StopInputScript();
// Fills keys[k] with 1 for each key that went down on the real keyboard during this frame's message pump,
// whether or not a script stands in for the keyboard (256 entries): a player can leave a replay.
void ReadKeysWentDown(unsigned char* keys);

// The scan code of a key name of the script (ESCAPE, RETURN, A, F1, ...), or -1.
int ScanCodeForName(const std::string& name);
