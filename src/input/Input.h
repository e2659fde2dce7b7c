// Press counters for every key and pad bit, and the nine logical buttons of both players.
#pragma once

#include <cstdint>

#include "state/GameState.h"

// Reads all 256 keys and updates KeyPressCount. Always 0.
int SampleKeyboard();
// Reads pad p + 1, updates row p of PadPressCount and merges player p + 1's keyboard keys into it.
void SamplePad(int p);
// The press counter of one key (code used modulo 256).
int32_t GetKeyCount(int code);
// Pad 1's counter of a bit, capped at 5 (the cap is written back); -1 and a log line for a bad bit.
int32_t CheckStatePad(unsigned int bit);
// Pad 2's counter of a bit; -1 and a log line for a bad bit.
int32_t CheckStatePad2(unsigned int bit);
void MergeMax(int32_t& counter, int32_t value);
// Fills row p of buttons from the player's pad configuration.
void UpdateButtons(int p);
// Whether player p holds a logical button on any device, read with the keys as configured now. The boot frame
// samples the devices before it loads the keys, so its buttons read nothing though a held key counts on.
bool ButtonHeldAsConfigured(int p, ButtonId button);
// A frame's input: the keyboard and both pads sampled (or the input script's frame), both players' buttons counted.
void ReadFrameInput();
// A frame's input and scene in the order every frame runs them: ReadFrameInput, then the scene's work. The main loop
// and the maker's clear check call it, so a checked clear steps exactly as the try it was recorded from.
void RunInputAndScene(void (*runScene)());

// What player 1 pressed last, so that the help lines name what is in the player's hands: the keyboard (a desktop's
// mouse leaves it so), a pad, or a touch screen (the page's touch buttons, or a finger on the picture).
enum class InputDevice { kKeys = 0, kPad = 1, kTouch = 2 };
InputDevice LastInputDevice();
// The page's own touch buttons past the logical ones: the editor's undo, redo and "can it be cleared?", and the key
// assignment screen's save and cancel, which the keyboard gives as Return and Space.
enum TouchAction { kTouchUndo = 0, kTouchRedo, kTouchSolve, kTouchSave, kTouchCancel };
bool TouchActionNewlyPressed(TouchAction action);
bool TouchActionHeld(TouchAction action);

// The button of the player went down in this frame: its counter is exactly 1, and a held button counts on.
inline bool NewlyPressed(ButtonId button, int player = 0) { return game.buttons[player][button] == 1; }
// The key went down in this frame.
inline bool KeyNewlyPressed(int code) { return GetKeyCount(code) == 1; }
