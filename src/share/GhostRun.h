// Making the ghost's path: the run the player chose is played in quiet frames from the stage's intro on, a slice in
// each of the game's frames, and the game state put back after every slice, so the ghost never touches play.
#pragma once

// Frames of the chosen run played in one of the game's frames: a slice costs about half a frame of play, and the path
// grows 16 times as fast as the try uses it, so it is made before the intro ends or stays far ahead of the try
// (BENCHMARKS.md: what a slice costs).
constexpr int kGhostFramesPerSlice = 16;

// Called by the main loop once per frame, after the scene: moves the ghost on after a frame of play, starts making the
// path when a try begins (or keeps the one made for the same run) and plays the next slice of it.
void RunGhostStep();
