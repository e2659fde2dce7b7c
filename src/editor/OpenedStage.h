// A shared stage opened from a code or a link: its preview, what its maker's clear is, and the player's choice to
// play it, keep it in a slot, or both. Nothing is written to a slot unless the player chooses it, and a slot that
// holds a stage is replaced only after asking.
#pragma once

#include "share/SharedStageFiles.h"

// Shows the stage on the opened stage's screen (scene 70); its maker's clear is the one given when it was already
// checked, or is checked there a slice a frame. The keeping slot starts at the first empty one.
void OpenSharedStage(const SharedStage& stage, const MakersClear* checked = nullptr);
// A code or link another tab of the page sent: opened once the game is on the title or the slot screen with no
// question or paste check open, so no try or paste is cut short. A refused code is logged and dropped.
void OpenStageFromPage();
// Scene 70.
void RunOpenedStageRow();
// The maker's clear as the screen knows it: "none", "checking", "verified" or "fails".
const char* OpenedStageClearState();
