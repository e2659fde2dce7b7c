// The kit's table of loaded sounds, shared by sound loading and playing.
#pragma once

#include <SDL_mixer.h>

#include <string>
#include <vector>

#include "platform/internal/SongStream.h"

// One playback buffer of a sound as the game sees it, on the kit's clock.
struct SoundPlayback {
  long long startMs = 0;
  long long endMs = 0;  // a looping play ends only when stopped
};

struct KitSound {
  std::string path;
  SongStream* song = nullptr;  // a long MP3's stream, opened as it loads: its loops play from it, never decoded whole
  bool songComing = false;     // a page's song loaded before its device opened: its stream opens with the device
  bool decodeTried = false;    // files are decoded once: in a window by the decoding worker, else when first needed
  bool decodeQueued = false;   // the decoding worker has the file and has not handed back its samples yet
  int pendingBuffer = -1;      // a play asked for while the worker still had the file: the buffer it starts on
  bool pendingLoop = false;
  int volume = -1;             // 0-255 once set; applied when the file is decoded
  Mix_Chunk* chunk = nullptr;  // nullptr until decoded, or when no audio device could decode the file
  int songBuffer = -1;         // the buffer whose loop the song stream plays, while it does
  int firstChannel = 0;        // the sound's mixer channels are firstChannel ... + buffers - 1
  std::vector<SoundPlayback> buffers;
  long long lengthMs = 0;
};

// Decodes the sound's file if that was not tried yet: sets chunk and lengthMs when it decodes.
void DecodeSound(KitSound& sound);
// Makes the samples of a sound about to play come as soon as they can: hurried when the worker has the file, queued
// first when it does not have it yet, otherwise decoded at once.
void NeedSamples(int handle);
// The sound's volume on the mixer's scale (full until the game sets one).
int MixVolume(const KitSound& sound);
// The sound of a handle, or nullptr for -1, 0 and handles that were never given out.
KitSound* FindSound(int handle);
// True when sounds are really mixed; otherwise playing is kept as state only (headless, no device).
bool SoundIsAudible();
