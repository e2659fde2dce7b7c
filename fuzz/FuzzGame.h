// One headless game per fuzzing process: the kit started once, everything loaded once, a scratch folder.
#pragma once

#include <cstddef>
#include <cstdint>

// Called at the top of every fuzz input: the first call starts the kit headless, runs the boot frame in
// the game's data folder (KAEDE_FUZZ_DATA, else the build's game folder) and moves to an empty scratch
// folder; every call puts the game state back as the boot frame left it.
// Drawing a whole picture in software under the sanitizers (a turned title picture alone is a fresh
// surface) costs hundreds of times what a frame's logic does, so only one input in kFuzzDrawInputs,
// chosen by its bytes so that a reproducer draws as it did, is drawn, one frame in kFuzzDrawEvery: every
// scene such an input stays in that long is drawn on fuzzed state, and the rest run at logic speed.
constexpr unsigned kFuzzDrawInputs = 16;
constexpr int kFuzzDrawEvery = 8;
void ResetFuzzGame(const uint8_t* data, size_t size);

// Writes bytes as a file of the scratch folder (a path like "save/save.dat").
void PutScratchFile(const char* path, const uint8_t* data, size_t size);
void RemoveScratchFile(const char* path);

// One frame as the main loop runs it (messages, clear, input, scene, present) with player 1's nine
// buttons held or released by the bits of pressed; a held button counts up as a held key does.
void RunFuzzFrame(uint16_t pressed);
// Frames with the buttons taken from bytes, two per frame (all released after they run out).
void RunFuzzFrames(int frames, const uint8_t* bytes, size_t size);
// The screens a file steers: frames with the buttons of the bytes past its record of recordBytes, or one
// frame with nothing pressed when the input is no longer than the record.
void RunFramesPastRecord(int frames, const uint8_t* data, size_t size, size_t recordBytes);
