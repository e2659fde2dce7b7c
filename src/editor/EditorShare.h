// Sharing on the editor's slot screen: the share button copies a slot's code and shows it; Ctrl+V pastes a code or a
// link into the slot under the cursor, asking before it replaces a stage. A panel over the slot screen shows
// the code, the result or the question until the player answers it. A maker's clear riding along is checked a slice
// of frames at a time while the panel says so.
#pragma once

#include <string>

#include "share/SharedStageFiles.h"

// Frames of a maker's clear played in each frame of a screen that says it is checking (the slot screen's panel, the
// opened stage's screen): with 200 walkers on the stage such a frame costs about 3 ms (BENCHMARKS.md), well inside
// its 16.7 ms. A clear of a minute is checked in half a second, the longest that is played at all in 15 seconds.
constexpr int kCheckFramesPerFrame = 120;

// Scenes 51 and 55, the share button on a stored slot: the slot's code goes to the clipboard and the panel shows it.
void ShareSlot(int slot);
// Scene 51, Ctrl+V: checks the code's maker's clear, then reads the code into `slot`, or asks first when the slot
// holds a stage.
void PasteIntoSlot(int slot);
// Whether Ctrl+V went down this frame.
bool PastePressed();
// While the panel is open it takes the buttons (decide or back close it; on the question decide replaces
// and back keeps the stage; while a paste's clear is checked back drops the paste), plays the next slice of a check,
// and is drawn over the slot screen. False when no panel is open.
bool RunSharePanel();
// The panel asks a question or checks a paste: something the player is in the middle of.
bool SharePanelBusy();
// The slot screen's panel closes when the editor is entered again.
void CloseSharePanel();
// What a shared stage's maker's clear is, in words: cleared in a time, does not replay, or none rides along; and the
// line while it is being checked.
std::string MakersClearLine(const SharedStage& stage, const MakersClear& clear);
std::string MakersClearCheckingLine();
// The slot screen's panel says that a shared stage was kept in the slot, and what its maker's clear is.
void ShowKeptStage(int slot, const SharedStage& stage, const MakersClear& clear);
