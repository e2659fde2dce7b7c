// The songs that play: streamed into the mixer's music slot, any number at once, each at its sound's volume.
#pragma once

#include "platform/internal/SongStream.h"

// Hooks the songs into the mixer once its device is open; UnhookSongs stops every song first.
void HookSongs();
void UnhookSongs();
// The handle's song is mixed from where its stream stands, until StopSong; the stream stays the sound's.
void PlaySong(int handle, SongStream* song, int volume);
void StopSong(int handle);
bool SongPlays(int handle);
// Volume 0 to MIX_MAX_VOLUME, scaled again by the mixer's master volume as the channels are.
void SetSongVolume(int handle, int volume);
void PauseSongs(bool paused);
