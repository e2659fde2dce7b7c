// Frame pacing: 60 frames per second on a 1000 ms grid per block of 60 frames.
#pragma once

// Called once per frame by the main loop, after the scene's work and before presenting. False when the frame ends
// after the next frame's time has come: the main loop then runs it without showing it, so a display that refreshes
// less often than 60 times a second (where showing a frame waits for its refresh) never holds the game back.
bool WaitForFrameSlot();
