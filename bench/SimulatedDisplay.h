// A display of any refresh rate for headless runs: each shown frame waits on the virtual clock for the display's next
// refresh, as a window's present with vsync waits for a real display, and the refresh it was shown on is noted.
#pragma once

// From now on every frame a headless run shows waits for the next refresh of a display of hz refreshes a second that
// no frame before it took (a display shows one picture a refresh). What was noted before is forgotten.
void UseSimulatedDisplay(double hz);

struct DisplayFigures {
  double gameFramesPerSecond = 0;  // frames the game ran, over the display's time
  double shownPerSecond = 0;       // frames the display showed
  double notShownShare = 0;        // of the game's frames, those never shown
  double offRefreshShare = 0;      // of the game's frames, those not shown on the refresh after the frame before's
};
// The figures from the first frame shown at or after firstFrame (earlier frames settle the start) to the last shown.
DisplayFigures SimulatedDisplayFigures(int firstFrame);

// The whole game headless from its boot frame, logic only, for `frames` frames on a display of hz refreshes a second,
// run in the current folder (the game's data) without writing a file; the figures from frame 61 on, the first second
// having settled the start. Each run starts the game afresh.
DisplayFigures RunGameOnDisplay(double hz, int frames);
