// Making the ghost's path: the run the player chose is played in quiet frames while the stage's intro is shown, a slice
// in each of the game's frames, and the game state put back after every slice, so the ghost never touches play.
#pragma once

// Frames of the chosen run played in one of the game's frames (BENCHMARKS.md: what a slice costs).
constexpr int kGhostFramesPerSlice = 40;

// Called by the main loop once per frame, after the scene: moves the ghost on after a frame of play, starts making the
// path when a try begins (or keeps the one made for the same run) and plays the next slice of it.
void RunGhostStep();
// Whether a path is still being made (tests and benchmarks).
bool GhostPreparing();
