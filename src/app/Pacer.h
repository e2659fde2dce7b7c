// Frame pacing: 60 frames per second on a 1000 ms grid per block of 60 frames.
#pragma once

// Called once per frame by the main loop, after the scene's work and before presenting.
void WaitForFrameSlot();
