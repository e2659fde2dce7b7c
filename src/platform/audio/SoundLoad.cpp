// Opening the audio device and loading sound files. A window or a page hands every short file to the decoding worker
// as it is loaded, so no frame waits for a sound to decode, and streams the long ones (songs) when they loop; headless
// runs decode a file on the spot, when it is first needed.
#include <SDL.h>
#include <SDL_mixer.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/audio/Sound.h"
#include "platform/files/Files.h"
#include "platform/files/Paths.h"
#include "platform/internal/AudioKit.h"
#include "platform/internal/KitCore.h"
#include "platform/internal/SongMixer.h"
#include "platform/internal/SoundDecoder.h"
#include "platform/internal/SoundTable.h"

namespace {

constexpr int kFrequency = 44100;
constexpr int kMaxBuffers = 16;
// An MP3 file longer than this (about four seconds) is a song: its loops stream and it is decoded whole only if it is
// ever played once.
constexpr long kSongBytes = 64 * 1024;

std::vector<KitSound> sounds;  // handle h is entry h - 1
std::vector<std::vector<SoundPlayback>> playbackBeforeQuiet;
int channelsInUse = 0;
bool deviceOpen = false;
bool deviceComing = false;  // a page opens its device after its first frame
int bytesPerSecond = 0;

bool subsystemStarted = false;
bool decodingInBackground = false;

struct SoundFileKind {
  bool sound = false;
  bool mp3 = false;
  long bytes = 0;
};

// The first bytes of a file the decoder can take: MP3 (with or without an ID3 tag), WAV, Ogg, FLAC.
// Faults are reported under the game's name of the file.
SoundFileKind LooksLikeSound(const char* path, const char* name) {
  SoundFileKind kind;
  std::FILE* file = std::fopen(path, "rb");
  if (!file) {
    ReportFileFault(name, "cannot load sound", std::strerror(errno));
    return kind;
  }
  unsigned char head[4] = {};
  const size_t got = std::fread(head, 1, sizeof head, file);
  if (std::fseek(file, 0, SEEK_END) == 0) kind.bytes = std::ftell(file);
  std::fclose(file);
  kind.mp3 =
      (got >= 2 && head[0] == 0xFF && (head[1] & 0xE0) == 0xE0) || (got >= 3 && std::memcmp(head, "ID3", 3) == 0);
  kind.sound = kind.mp3 || (got == 4 && (std::memcmp(head, "RIFF", 4) == 0 || std::memcmp(head, "OggS", 4) == 0 ||
                                         std::memcmp(head, "fLaC", 4) == 0));
  if (!kind.sound) ReportFileFault(name, "cannot load sound", got == 0 ? "empty" : "not a sound file");
  return kind;
}

// Each sound's own volume is set on its chunk; the master volume scales every channel on top of it.
void ApplyMasterVolume() {
  const KitSettings& settings = kitCore.settings;
  const int volume = settings.mute ? 0 : settings.volume < 0 ? 0 : settings.volume > 100 ? 100 : settings.volume;
  Mix_MasterVolume(volume * MIX_MAX_VOLUME / 100);
}

bool OpenDevice() {
  if (deviceOpen) return true;
  if (!subsystemStarted) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    subsystemStarted = true;
    Mix_Init(MIX_INIT_MP3);
  }
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) return false;
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  bytesPerSecond = frequency * channels * (SDL_AUDIO_BITSIZE(format) / 8);
  deviceOpen = bytesPerSecond > 0;
  if (!deviceOpen) {
    Mix_CloseAudio();
    return false;
  }
  Mix_AllocateChannels(channelsInUse);
  ApplyMasterVolume();
  HookSongs();
  return true;
}

// A decoded file becomes the sound's samples, at the volume the game has already set for it.
void AdoptChunk(KitSound& sound, Mix_Chunk* chunk) {
  sound.decodeTried = true;
  sound.chunk = chunk;
  if (!chunk) return;
  sound.lengthMs = static_cast<long long>(chunk->alen) * 1000 / bytesPerSecond;
  if (sound.volume >= 0) Mix_VolumeChunk(chunk, sound.volume * MIX_MAX_VOLUME / 255);
}

void CloseDevice() {
  if (!deviceOpen) return;
  UnhookSongs();
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  deviceOpen = false;
}

}  // namespace

// A window opens the device at once. A browser page opens it once the title's first picture is shown: the browser's
// first audio context holds the page for a few hundred milliseconds, and the title should not wait for it. Headless
// runs hear nothing: SDL's dummy device is opened only for the moment it takes to decode a sound whose length the game
// needs (one played once), and closed again. Without any device the game goes on in silence.
void StartSound() {
  if (kitCore.settings.headless) return;
#ifdef __EMSCRIPTEN__
  deviceComing = true;
  decodingInBackground = true;  // files wait for the device, then are decoded one a task
#else
  if (OpenDevice()) decodingInBackground = StartSoundDecoder();
#endif
}

void DecodeSound(KitSound& sound) {
  if (sound.decodeTried || sound.decodeQueued) return;
  sound.decodeTried = true;
  const bool borrowDevice = kitCore.settings.headless && !deviceOpen;
  if (!OpenDevice()) return;
  AdoptChunk(sound, DecodeSoundFile(sound.path));
  if (borrowDevice) CloseDevice();
}

void NeedSamples(int handle) {
  KitSound* sound = FindSound(handle);
  if (!sound || sound->decodeTried) return;
  if (decodingInBackground && !sound->decodeQueued) {
    sound->decodeQueued = true;
    QueueSoundDecode(handle, sound->path);
  }
  if (sound->decodeQueued) {
    HurrySoundDecode(handle);
  } else {
    DecodeSound(*sound);
  }
}

namespace {

#ifdef __EMSCRIPTEN__
bool openAsked = false;

// A device that would not open leaves every sound silent for good; the plays waiting for it are forgotten.
void GiveUpComingDevice() {
  StopSoundDecoder();
  decodingInBackground = false;
  for (KitSound& sound : sounds) {
    sound.decodeQueued = false;
    sound.decodeTried = true;
    sound.songComing = false;
    sound.pendingBuffer = -1;
  }
}

// The songs loaded before the device opened get their streams now, and a loop the game started meanwhile plays from
// its beginning. A song whose stream does not open is decoded whole instead, as any other sound.
void OpenComingSongs() {
  for (size_t i = 0; i < sounds.size(); ++i) {
    KitSound& sound = sounds[i];
    if (!sound.songComing) continue;
    sound.songComing = false;
    sound.song = OpenSongStream(sound.path);
    const int handle = static_cast<int>(i) + 1;
    if (sound.pendingBuffer < 0 || sound.decodeQueued) continue;
    if (sound.song && sound.pendingLoop) {
      sound.songBuffer = sound.pendingBuffer;
      sound.pendingBuffer = -1;
      PlaySong(handle, sound.song, MixVolume(sound));
    } else {
      sound.decodeQueued = true;
      QueueSoundDecode(handle, sound.path);
    }
  }
  if (kitCore.hidden) PauseSongs(true);
}

void OpenComingDevice(void*) {
  if (!deviceComing) return;  // the kit stopped meanwhile
  deviceComing = false;
  if (OpenDevice()) {
    OpenComingSongs();
    StartSoundDecoder();
  } else {
    GiveUpComingDevice();
  }
}

void AskToOpenComingDevice() {
  if (openAsked) return;
  openAsked = true;
  emscripten_async_call(OpenComingDevice, nullptr, 0);
}
#else
void AskToOpenComingDevice() {}
#endif

}  // namespace

// Called once a frame by the message pump: what the worker has decoded becomes playable, and a play the game asked
// for meanwhile starts now, from the beginning.
void CollectDecodedSounds() {
  if (deviceComing) {
    // Asked for once the title's first picture (frame 2, after the boot frame) is drawn, and opened in a task of its
    // own, so the display callback that draws the title shows it without waiting.
    if (kitCore.frame >= 2) AskToOpenComingDevice();
    return;
  }
  for (const auto& [handle, chunk] : TakeDecodedSounds()) {
    KitSound* sound = FindSound(handle);
    if (!sound) {
      if (chunk) Mix_FreeChunk(chunk);
      continue;
    }
    sound->decodeQueued = false;
    AdoptChunk(*sound, chunk);
    const int buffer = sound->pendingBuffer;
    sound->pendingBuffer = -1;
    if (buffer < 0 || !chunk || !deviceOpen) continue;
    Mix_PlayChannel(sound->firstChannel + buffer, chunk, sound->pendingLoop ? -1 : 0);
    if (kitCore.hidden) Mix_Pause(sound->firstChannel + buffer);
  }
}

// Paused channels still count as playing, so the game's idea of its music does not change meanwhile.
void PauseSound(bool paused) {
  if (!deviceOpen) return;
  if (paused) {
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
  }
  PauseSongs(paused);
}

void StopSound() {
  StopSoundDecoder();
  decodingInBackground = false;
  deviceComing = false;
#ifdef __EMSCRIPTEN__
  openAsked = false;
#endif
  UnhookSongs();
  if (deviceOpen) Mix_HaltChannel(-1);
  for (KitSound& sound : sounds) {
    if (sound.chunk) Mix_FreeChunk(sound.chunk);
    CloseSongStream(sound.song);
  }
  sounds.clear();
  channelsInUse = 0;
  if (deviceOpen) Mix_CloseAudio();
  deviceOpen = false;
  if (subsystemStarted) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  subsystemStarted = false;
}

bool SoundIsAudible() { return (deviceOpen || deviceComing) && !kitCore.settings.headless && !kitCore.quiet; }

// Nothing is decoded here: a file that reads and starts like a sound gets its handle.
int LoadSoundFile(const char* name, int buffers) {
  if (!name) return -1;
  const std::string where = PathForReading(name);
  const char* path = where.c_str();
  const SoundFileKind kind = LooksLikeSound(path, name);
  if (!kind.sound) return -1;
  KitSound sound;
  sound.path = path;
  if (kind.mp3 && kind.bytes > kSongBytes) {
    if (deviceOpen) sound.song = OpenSongStream(path);
    sound.songComing = deviceComing;
  }
  buffers = buffers < 1 ? 1 : buffers > kMaxBuffers ? kMaxBuffers : buffers;
  sound.buffers.resize(buffers);
  sound.firstChannel = channelsInUse;
  channelsInUse += buffers;
  if (deviceOpen) Mix_AllocateChannels(channelsInUse);
  sound.decodeQueued = decodingInBackground && !sound.song && !sound.songComing;
  sounds.push_back(sound);
  const int handle = static_cast<int>(sounds.size());
  if (sound.decodeQueued) QueueSoundDecode(handle, path);
  return handle;
}

// Quiet frames play and stop sounds as state only; what was playing before them is what plays after.
void KeepSoundPlayback() {
  playbackBeforeQuiet.clear();
  for (const KitSound& sound : sounds) playbackBeforeQuiet.push_back(sound.buffers);
}

void RestoreSoundPlayback() {
  for (size_t i = 0; i < sounds.size() && i < playbackBeforeQuiet.size(); ++i)
    sounds[i].buffers = playbackBeforeQuiet[i];
  playbackBeforeQuiet.clear();
}

KitSound* FindSound(int handle) {
  if (handle <= 0 || handle > static_cast<int>(sounds.size())) return nullptr;
  return &sounds[handle - 1];
}

void SetMasterVolume(int volume, bool mute) {
  kitCore.settings.volume = volume < 0 ? 0 : volume > 100 ? 100 : volume;
  kitCore.settings.mute = mute;
  if (deviceOpen) ApplyMasterVolume();
}
