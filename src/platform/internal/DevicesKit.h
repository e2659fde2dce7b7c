// The input devices' steps that the window's message pump calls, and the input script's state for a frame.
#pragma once

#include <SDL_events.h>

void StartPads();
void HandlePadEvent(const SDL_Event& event);
void StopPads();
// PumpMessages forgets last frame's key presses, then notes each key that goes down or up while it pumps.
void ForgetKeyPresses();
void NoteKeyEvent(const SDL_KeyboardEvent& key);
// Enter or keypad Enter going down with Alt held: the fullscreen key, which the game never sees.
bool IsAltEnter(const SDL_KeyboardEvent& key);
// PumpMessages forgets last frame's clicks and wheel, then notes each mouse and touch event while it pumps.
void ForgetMouseEvents();
void NoteMouseEvent(const SDL_Event& event);

// The input script's state for a frame; false when no script is loaded.
bool ScriptKeyboard(int frame, unsigned char* keys);
bool ScriptPad(int frame, int padNumber, int* word);
// Whether the script's line of that frame loses the focus there; false when no script is loaded.
bool ScriptFocusLost(int frame, bool* lost);
// A replay being watched speaks for the focus alone (LetInputScriptHoldFocus).
bool InputScriptHoldsFocus();
struct MouseState;
// False when no script is loaded or the script never names the mouse.
bool ScriptMouse(int frame, MouseState* mouse);
