// Watching a replay: its inputs stand in for the devices, a small REPLAY mark is shown, nothing is kept,
// and any key but Escape leaves it.
#pragma once

#include <string>

#include "replay/ReplayFile.h"

// Starts watching the replay text: the replay's frame 1 is this frame, whose end sets up the try. When it is
// over the game goes to returnScene, or the program ends for a returnScene below 0. False with a message
// (and nothing changed) when the replay cannot be watched.
bool StartWatching(const std::string& text, int returnScene, std::string& error);
// For a replay the runner loaded as its input script before the first frame (--replay): frame 1 sets it up.
void WatchFromFirstFrame(const ReplayHeader& header);
bool Watching();
// Called once per frame after the scene: sets up a replay on its frame 1, draws the mark, and ends the
// replay after its last frame and a short while, or when a key other than Escape goes down. True when the
// program must end (the replay was watched from the command line, or Escape went down).
bool WatchFrame();
