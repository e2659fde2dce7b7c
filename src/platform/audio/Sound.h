// The kit's sounds: MP3 files loaded into memory, played once or looping, volume 0-255.
#pragma once

constexpr int kPlayOnce = 1;  // in the background, once
constexpr int kPlayLoop = 3;  // in the background, looping

// A sound handle (> 0) with that many overlapping playback buffers, or -1 when the file cannot be read.
int LoadSoundFile(const char* path, int buffers);
void SetSoundVolume(int volume, int handle);
// The master volume (0-100) over every sound, and mute, at once; GetKitSettings (Window.h) reports them.
void SetMasterVolume(int volume, bool mute);
// Plays from the beginning on a free buffer (or the one that started first). Without an audible device
// (headless runs, no sound card) nothing is heard but the state is kept on the kit's clock: a sound played
// once counts as playing for its length, a loop until it is stopped.
void PlaySoundHandle(int handle, int mode);
void StopSoundHandle(int handle);
// 1 while the sound plays, 0 when stopped, -1 for an invalid handle.
int IsSoundPlaying(int handle);
