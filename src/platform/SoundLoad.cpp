// Opening the audio device and loading sound files whole into memory.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/Files.h"
#include "platform/KitCore.h"
#include "platform/Mp3Gapless.h"
#include "platform/Paths.h"
#include "platform/Sound.h"
#include "platform/SoundTable.h"

namespace {

constexpr int kFrequency = 44100;
constexpr int kMaxBuffers = 16;

std::vector<KitSound> sounds;  // handle h is entry h - 1
int channelsInUse = 0;
bool deviceOpen = false;
int bytesPerSecond = 0;

// Faults are reported under the game's name of the file.
bool FileCanBeRead(const char* path, const char* name) {
  std::FILE* file = std::fopen(path, "rb");
  if (!file) {
    ReportFileFault(name, "cannot load sound", std::strerror(errno));
    return false;
  }
  const bool readable = std::fgetc(file) != EOF;
  std::fclose(file);
  if (!readable) ReportFileFault(name, "cannot load sound", "empty");
  return readable;
}

}  // namespace

// Headless runs open SDL's dummy device: it decodes files like a real one but is never played on.
// Without any device the game goes on in silence.
void StartSound() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  Mix_Init(MIX_INIT_MP3);
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) return;
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  bytesPerSecond = frequency * channels * (SDL_AUDIO_BITSIZE(format) / 8);
  deviceOpen = bytesPerSecond > 0;
  if (!deviceOpen) Mix_CloseAudio();
}

void StopSound() {
  if (deviceOpen) Mix_HaltChannel(-1);
  for (KitSound& sound : sounds) {
    if (sound.chunk) Mix_FreeChunk(sound.chunk);
  }
  sounds.clear();
  channelsInUse = 0;
  if (deviceOpen) Mix_CloseAudio();
  deviceOpen = false;
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SoundIsAudible() { return deviceOpen && !kitCore.settings.headless; }

// Without a device nothing can decode the file, so a file that exists and reads counts as loaded.
int LoadSoundFile(const char* name, int buffers) {
  if (!name) return -1;
  const std::string where = PathForReading(name);
  const char* path = where.c_str();
  KitSound sound;
  if (deviceOpen) {
    sound.chunk = Mix_LoadWAV(path);
    if (!sound.chunk) {
      ReportFileFault(name, "cannot load sound", Mix_GetError());
      return -1;
    }
    TrimMp3Chunk(sound.chunk, path);
    sound.lengthMs = static_cast<long long>(sound.chunk->alen) * 1000 / bytesPerSecond;
  } else if (!FileCanBeRead(path, name)) {
    return -1;
  }
  buffers = buffers < 1 ? 1 : buffers > kMaxBuffers ? kMaxBuffers : buffers;
  sound.buffers.resize(buffers);
  sound.firstChannel = channelsInUse;
  channelsInUse += buffers;
  if (deviceOpen) Mix_AllocateChannels(channelsInUse);
  sounds.push_back(sound);
  return static_cast<int>(sounds.size());
}

KitSound* FindSound(int handle) {
  if (handle <= 0 || handle > static_cast<int>(sounds.size())) return nullptr;
  return &sounds[handle - 1];
}
