// One headless game per fuzzing process: the kit started once, everything loaded once, a scratch folder.
#pragma once

#include <cstddef>
#include <cstdint>

// Called at the top of every fuzz input: the first call starts the kit headless, runs the boot frame in
// the game's data folder (KAEDE_FUZZ_DATA, else the build's game folder) and moves to an empty scratch
// folder; every call puts the game state back as the boot frame left it.
void ResetFuzzGame();

// Writes bytes as a file of the scratch folder (a path like "save/save.dat").
void PutScratchFile(const char* path, const uint8_t* data, size_t size);
void RemoveScratchFile(const char* path);

// One frame as the main loop runs it (messages, clear, input, scene, present) with player 1's nine
// buttons held or released by the bits of pressed; a held button counts up as a held key does.
void RunFuzzFrame(uint16_t pressed);
// Frames with the buttons taken from bytes, two per frame (all released after they run out).
void RunFuzzFrames(int frames, const uint8_t* bytes, size_t size);
