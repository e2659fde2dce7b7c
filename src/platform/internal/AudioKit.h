// The sound area's steps that the window and frame call: start and stop, pause while hidden, quiet frames.
#pragma once

void StartSound();
void StopSound();
void PauseSound(bool paused);
// Called by each message pump: sounds the worker finished decoding join the sound table.
void CollectDecodedSounds();
// Around quiet frames: the sounds' playing state is kept before and put back after.
void KeepSoundPlayback();
void RestoreSoundPlayback();
