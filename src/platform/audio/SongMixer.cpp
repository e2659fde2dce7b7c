// Mixing the playing songs into the audio callback: the frame loop starts and stops them under a lock that the
// callback holds while it mixes, so a stream out of the list is the frame loop's to rewind or close.
#include "platform/internal/SongMixer.h"

#include <SDL_mixer.h>

#include <mutex>
#include <vector>

namespace {

struct PlayingSong {
  int handle;
  SongStream* stream;
  int volume;
};

std::mutex songsLock;
std::vector<PlayingSong> songs;  // guarded by songsLock
bool songsPaused = false;        // guarded by songsLock
std::vector<Uint8> mixBuffer;    // the audio thread's own
Uint16 mixFormat = 0;
bool hooked = false;

// The mixer's music callback: it runs before the channels are added, into a buffer of silence.
void MixSongs(void*, Uint8* out, int bytes) {
  std::lock_guard<std::mutex> lock(songsLock);
  if (songsPaused || songs.empty()) return;
  if (mixBuffer.size() < static_cast<size_t>(bytes)) mixBuffer.resize(static_cast<size_t>(bytes));
  const int master = Mix_MasterVolume(-1);
  for (const PlayingSong& song : songs) {
    const int filled = ReadSongStream(song.stream, mixBuffer.data(), bytes);
    SDL_MixAudioFormat(out, mixBuffer.data(), mixFormat, static_cast<Uint32>(filled),
                       song.volume * master / MIX_MAX_VOLUME);
  }
}

}  // namespace

void HookSongs() {
  int rate = 0, channels = 0;
  if (!Mix_QuerySpec(&rate, &mixFormat, &channels)) return;
  {
    std::lock_guard<std::mutex> lock(songsLock);
    songsPaused = false;
  }
  Mix_HookMusic(MixSongs, nullptr);
  hooked = true;
}

void UnhookSongs() {
  if (!hooked) return;
  Mix_HookMusic(nullptr, nullptr);  // returns once the callback is out of MixSongs
  hooked = false;
  std::lock_guard<std::mutex> lock(songsLock);
  songs.clear();
}

void PlaySong(int handle, SongStream* stream, int volume) {
  StopSong(handle);
  std::lock_guard<std::mutex> lock(songsLock);
  songs.push_back(PlayingSong{handle, stream, volume});
}

void StopSong(int handle) {
  std::lock_guard<std::mutex> lock(songsLock);
  std::erase_if(songs, [handle](const PlayingSong& song) { return song.handle == handle; });
}

bool SongPlays(int handle) {
  std::lock_guard<std::mutex> lock(songsLock);
  for (const PlayingSong& song : songs) {
    if (song.handle == handle) return true;
  }
  return false;
}

void SetSongVolume(int handle, int volume) {
  std::lock_guard<std::mutex> lock(songsLock);
  for (PlayingSong& song : songs) {
    if (song.handle == handle) song.volume = volume;
  }
}

void PauseSongs(bool paused) {
  std::lock_guard<std::mutex> lock(songsLock);
  songsPaused = paused;
}
