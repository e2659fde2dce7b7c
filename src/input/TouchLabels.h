// What the page's touch buttons do in each scene, in a word or an icon: the page shows these labels on its buttons,
// and the help lines of a player on touch name the buttons by them.
#pragma once

#include "state/GameState.h"

// The page's touch buttons, as its script names them.
enum TouchButton {
  kTouchLeftButton,
  kTouchUpButton,
  kTouchRightButton,
  kTouchDownButton,
  kTouchRiseButton,
  kTouchBrakeButton,
  kTouchBackButton,
  kTouchPauseButton,
  kTouchEditorButton,
  kTouchUndoButton,
  kTouchRedoButton,
  kTouchSolveButton,
  kTouchSaveButton,
  kTouchCancelButton,
  kTouchButtons
};

// The label of a touch button in the scene func_state names, in the language in use; "" where the button does
// nothing in that scene (the page dims it, or leaves out the editor's own buttons).
const char* TouchLabel(TouchButton button);
// The touch button that holds player 1's logical button.
TouchButton TouchButtonOf(ButtonId button);
// Every frame, after the scene: tells the page its buttons' labels ("name=label" lines) when they changed since
// the last time (a new scene or a new language).
void TellPageTheTouchLabels();
