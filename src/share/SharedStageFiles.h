// Stage codes to and from the player's files: a slot's code, a code read from a .kfstage file or the command
// line, and a code imported into a slot.
#pragma once

#include <string>

#include "share/MakersClear.h"
#include "share/StageCode.h"

// The code of edit slot `slot` with its maker's clear when the player has one; false when the slot holds no
// stage.
bool EditSlotCode(int slot, std::string& code);
// A code, a link, or the name of a file holding one (a .kfstage file): false with a message when it is none
// of these or the code is refused.
bool ReadSharedStage(const std::string& codeOrFile, SharedStage& stage, std::string& error);
// Writes the stage into the slot, and its maker's clear (when it verified) where sharing it on finds it.
bool ImportIntoSlot(int slot, const SharedStage& stage, const MakersClear& clear);
