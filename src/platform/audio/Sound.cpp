// Playing, stopping and asking after sounds; without an audible device the same state is kept on the clock.
#include "platform/audio/Sound.h"

#include <SDL_mixer.h>

#include <limits>

#include "platform/internal/SongMixer.h"
#include "platform/internal/SoundTable.h"
#include "platform/system/Clock.h"
#include "platform/video/Window.h"

namespace {

constexpr long long kForever = std::numeric_limits<long long>::max();

// A play that waits for the decoding worker counts as playing, as it will as soon as its samples arrive; a streamed
// loop plays until it is stopped.
bool BufferPlays(const KitSound& sound, int buffer) {
  if (SoundIsAudible()) {
    return Mix_Playing(sound.firstChannel + buffer) != 0 || sound.pendingBuffer == buffer || sound.songBuffer == buffer;
  }
  return sound.buffers[buffer].endMs > GetNowMs();
}

// A free buffer, or when all of them play, the one that started first.
int BufferForNewPlay(const KitSound& sound) {
  int oldest = 0;
  for (int i = 0; i < static_cast<int>(sound.buffers.size()); ++i) {
    if (!BufferPlays(sound, i)) return i;
    if (sound.buffers[i].startMs < sound.buffers[oldest].startMs) oldest = i;
  }
  return oldest;
}

}  // namespace

int MixVolume(const KitSound& sound) { return sound.volume < 0 ? MIX_MAX_VOLUME : sound.volume * MIX_MAX_VOLUME / 255; }

void SetSoundVolume(int volume, int handle) {
  KitSound* sound = FindSound(handle);
  if (!sound) return;
  sound->volume = volume < 0 ? 0 : volume > 255 ? 255 : volume;
  if (sound->chunk) Mix_VolumeChunk(sound->chunk, MixVolume(*sound));
  if (sound->songBuffer >= 0) SetSongVolume(handle, MixVolume(*sound));
}

// A sound played once without an audible device counts as playing for its length on the kit's clock
// (the virtual clock in headless runs); one that could not be decoded has no length and stops at once.
void PlaySoundHandle(int handle, int mode) {
  KitSound* sound = FindSound(handle);
  if (!sound) return;
  const bool loop = mode == kPlayLoop;
  const bool audible = SoundIsAudible();
  // A song that loops is heard from its file, never decoded whole. Otherwise a loop that nobody hears never needs its
  // samples; a sound played once needs at least its length, except in a run of the logic alone (--no-draw, replay
  // checks), where nothing reads it: the game's rules never ask after a sound. A page's song waits for its stream,
  // which opens with the device.
  const bool streamed = audible && loop && (sound->song || sound->songComing);
  if (!streamed && (audible || (!loop && GetKitSettings().draw))) NeedSamples(handle);
  const int buffer = BufferForNewPlay(*sound);
  const long long now = GetNowMs();
  SoundPlayback& playback = sound->buffers[buffer];
  playback.startMs = now;
  playback.endMs = loop ? kForever : now + sound->lengthMs;
  if (audible && sound->songBuffer == buffer) {
    StopSong(handle);
    sound->songBuffer = -1;
  }
  if (streamed && !sound->song) {
    sound->pendingBuffer = buffer;
    sound->pendingLoop = true;
  } else if (streamed) {
    Mix_HaltChannel(sound->firstChannel + buffer);
    if (sound->pendingBuffer == buffer) sound->pendingBuffer = -1;
    StopSong(handle);
    RewindSongStream(sound->song);
    sound->songBuffer = buffer;
    PlaySong(handle, sound->song, MixVolume(*sound));
  } else if (audible && sound->chunk) {
    const int channel = sound->firstChannel + buffer;
    Mix_HaltChannel(channel);
    Mix_PlayChannel(channel, sound->chunk, loop ? -1 : 0);
  } else if (audible && sound->decodeQueued) {
    sound->pendingBuffer = buffer;
    sound->pendingLoop = loop;
  }
}

void StopSoundHandle(int handle) {
  KitSound* sound = FindSound(handle);
  if (!sound) return;
  sound->pendingBuffer = -1;
  for (int i = 0; i < static_cast<int>(sound->buffers.size()); ++i) {
    sound->buffers[i].endMs = 0;
    if (SoundIsAudible()) Mix_HaltChannel(sound->firstChannel + i);
  }
  if (SoundIsAudible() && sound->songBuffer >= 0) {
    StopSong(handle);
    sound->songBuffer = -1;
  }
}

int IsSoundPlaying(int handle) {
  const KitSound* sound = FindSound(handle);
  if (!sound) return -1;
  for (int i = 0; i < static_cast<int>(sound->buffers.size()); ++i) {
    if (BufferPlays(*sound, i)) return 1;
  }
  return 0;
}
