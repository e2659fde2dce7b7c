// The kit's frame loop: who calls the game's frame, and whether the program may end itself.
#pragma once

// Calls step once per frame until it returns true. Natively the calls follow each other at once (the
// game's pacer holds the rate); in a browser page the page calls back once per display refresh, and the
// frames due on the 60-per-second grid run then: none, one, or after a stall a bounded few.
void RunFrameLoop(bool (*step)());

// False where the program cannot end itself (a browser page: closing the tab is quitting).
bool KitCanQuit();
