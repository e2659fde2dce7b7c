// What a replay pins down about the game: a short hash of the play state, the stage records played, and how
// a try is set up again from a replay's header.
#pragma once

#include <string>
#include <vector>

#include "replay/ReplayFile.h"
#include "state/GameState.h"

// The check of the play state at the end of the current frame (the scene, the heroine, the characters, the
// scroll and the lives).
PlayCheck CurrentPlayCheck(int frame);
// SHA-256 of the records of the current stage's screens.
std::string CurrentStageHash();
// SHA-256 of every story stage record as the stage files hold them (the game's own records are left as
// they were).
std::string StoryStagesHash();
// What the heroine brings into a try from the one before, and putting it back on her: the one list of those fields.
CarriedHeroine CarriedFrom(const Actor& heroine);
void PutCarried(const CarriedHeroine& carried, Actor& heroine);
// What the character slots bring into a try (the slots with any leftover field set), and putting them back: every
// other slot's leftover fields are cleared.
std::vector<SlotLeftover> SlotLeftovers();
void PutSlotLeftovers(const std::vector<SlotLeftover>& slots);
// Sets up the try the header names, as it stood when its first frame ended: the stage records (from the
// stage files, or the editor's cells), the stage, difficulty, lives and checkpoint, the default keys, and the
// stage's intro. False with a message when the stage records are not those the try was played on.
bool SetUpReplayTry(const ReplayHeader& header, std::string& error);
// The same on the stage records the game holds now, read again from no file: false when they are not those the try was
// played on.
bool SetUpTryOnRecords(const ReplayHeader& header, std::string& error);
// Sets up what the header names on the replay's frame 1: a try (SetUpReplayTry), or for a whole run the
// progress it was played with, the default keys and the runner's starting point.
bool SetUpReplay(const ReplayHeader& header, std::string& error);
