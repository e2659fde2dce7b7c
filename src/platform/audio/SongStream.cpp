// Streaming a song through libmpg123 from its bytes in memory. The decoder cuts the encoder's delay and padding itself
// (the Info tag's gapless fields), so going back to the first sample at the end leaves no gap; what it gives is then
// converted to the mixer's format by one SDL audio stream that lives across the seam, so a resampled song has none
// either.
#include "platform/internal/SongStream.h"

#include <SDL_mixer.h>
#include <mpg123.h>

#include <cstring>
#include <vector>

#include "platform/files/Files.h"

struct SongStream {
  std::string bytes;  // the compressed file
  long position = 0;  // where the decoder reads in it
  mpg123_handle* decoder = nullptr;
  SDL_AudioStream* convert = nullptr;
  std::vector<unsigned char> block;  // decoded samples on their way into convert
};

namespace {

ssize_t ReadFromMemory(void* handle, void* out, size_t count) {
  SongStream* song = static_cast<SongStream*>(handle);
  const size_t left = song->bytes.size() - static_cast<size_t>(song->position);
  const size_t take = count < left ? count : left;
  std::memcpy(out, song->bytes.data() + song->position, take);
  song->position += static_cast<long>(take);
  return static_cast<ssize_t>(take);
}

off_t SeekInMemory(void* handle, off_t offset, int whence) {
  SongStream* song = static_cast<SongStream*>(handle);
  const off_t size = static_cast<off_t>(song->bytes.size());
  const off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? song->position : size;
  const off_t to = base + offset;
  if (to < 0 || to > size) return -1;
  song->position = static_cast<long>(to);
  return to;
}

bool libraryReady = false;

// Opens the decoder on the song's bytes from their start, for sixteen-bit samples at the file's own rate and channels
// (as the whole-file decoder asks for them). Also how the song starts again: a fresh decoder gives exactly the samples
// of the first time, where a seek back would start from the filters' state at the place it left.
bool StartDecoder(SongStream* song, long* rate, int* channels) {
  mpg123_close(song->decoder);
  song->position = 0;
  int encoding = 0;
  if (mpg123_open_handle(song->decoder, song) != MPG123_OK ||
      mpg123_getformat(song->decoder, rate, channels, &encoding) != MPG123_OK) {
    return false;
  }
  mpg123_format_none(song->decoder);
  return mpg123_format(song->decoder, *rate, *channels, MPG123_ENC_SIGNED_16) == MPG123_OK;
}

bool RestartDecoder(SongStream* song) {
  long rate = 0;
  int channels = 0;
  return StartDecoder(song, &rate, &channels);
}

// A file that decodes to nothing would be rewound for ever: twice in a row without a sample ends it.
constexpr int kRewindsWithoutSound = 2;
constexpr size_t kBlockBytes = 16 * 1024;

}  // namespace

SongStream* OpenSongStream(const std::string& path) {
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&rate, &format, &channels)) return nullptr;
  if (!libraryReady) {
    if (mpg123_init() != MPG123_OK) return nullptr;
    libraryReady = true;
  }
  SongStream* song = new SongStream;
  if (!ReadWholeFile(path.c_str(), song->bytes)) {
    delete song;
    return nullptr;
  }
  song->decoder = mpg123_new(nullptr, nullptr);
  long fileRate = 0;
  int fileChannels = 0;
  const bool opened = song->decoder &&
                      mpg123_param(song->decoder, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0) == MPG123_OK &&
                      mpg123_replace_reader_handle(song->decoder, ReadFromMemory, SeekInMemory, nullptr) == MPG123_OK &&
                      StartDecoder(song, &fileRate, &fileChannels);
  if (opened) {
    song->convert = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(fileChannels), static_cast<int>(fileRate),
                                       format, static_cast<Uint8>(channels), rate);
  }
  if (!song->convert) {
    CloseSongStream(song);
    return nullptr;
  }
  song->block.resize(kBlockBytes);
  return song;
}

void CloseSongStream(SongStream* song) {
  if (!song) return;
  if (song->decoder) {
    mpg123_close(song->decoder);
    mpg123_delete(song->decoder);
  }
  if (song->convert) SDL_FreeAudioStream(song->convert);
  delete song;
}

void RewindSongStream(SongStream* song) {
  RestartDecoder(song);
  SDL_AudioStreamClear(song->convert);
}

// Called by the mixer's music callback on the audio thread, and by nothing else while a song plays.
int ReadSongStream(SongStream* song, Uint8* out, int bytes) {
  int filled = 0;
  int rewinds = 0;
  while (filled < bytes) {
    const int got = SDL_AudioStreamGet(song->convert, out + filled, bytes - filled);
    if (got < 0) break;
    filled += got;
    if (filled == bytes) break;
    size_t decoded = 0;
    const int result = mpg123_read(song->decoder, song->block.data(), song->block.size(), &decoded);
    if (decoded > 0) {
      rewinds = 0;
      if (SDL_AudioStreamPut(song->convert, song->block.data(), static_cast<int>(decoded)) < 0) break;
    }
    if (result == MPG123_DONE) {
      if (++rewinds > kRewindsWithoutSound || !RestartDecoder(song)) break;
    } else if (result != MPG123_OK && result != MPG123_NEW_FORMAT) {
      break;
    }
  }
  return filled;
}
