// Reading the Info tag of an MP3 and cutting the encoder's silence off a decoded chunk.
#include "platform/internal/Mp3Gapless.h"

#include <SDL_mixer.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/files/Files.h"

namespace {

// Built byte by byte, so it works at any alignment and on any host byte order; the caller must
// have checked that four bytes are there.
unsigned ReadBigEndian(const unsigned char* p) {
  return (static_cast<unsigned>(p[0]) << 24) | (static_cast<unsigned>(p[1]) << 16) |
         (static_cast<unsigned>(p[2]) << 8) | static_cast<unsigned>(p[3]);
}

// Where the first frame starts: after an ID3v2 tag, if there is one.
std::size_t FirstFrameOffset(const unsigned char* bytes, std::size_t size) {
  if (size < 10 || std::memcmp(bytes, "ID3", 3) != 0) return 0;
  // The size bytes carry seven bits each: 00 00 02 01 is 2 * 128 + 1 = 257, which puts the first
  // frame at offset 267.
  const std::size_t body = (static_cast<std::size_t>(bytes[6] & 0x7F) << 21) |
                           (static_cast<std::size_t>(bytes[7] & 0x7F) << 14) |
                           (static_cast<std::size_t>(bytes[8] & 0x7F) << 7) | (bytes[9] & 0x7F);
  const bool footer = (bytes[5] & 0x10) != 0;
  // The tag's size counts neither its header nor its footer. The result may lie past size when the
  // tag is longer than the bytes at hand, so callers compare before they read.
  return 10 + body + (footer ? 10 : 0);
}

}  // namespace

// Each read is preceded by a check against size, and info is filled only after the last one, so an
// early return hands back a default Mp3GaplessInfo.
Mp3GaplessInfo ReadMp3Gapless(const unsigned char* bytes, std::size_t size) {
  Mp3GaplessInfo info;
  if (!bytes) return info;
  const std::size_t at = FirstFrameOffset(bytes, size);
  if (at + 4 > size) return info;
  const unsigned char* h = bytes + at;
  // Frame sync, then layer III (bits 01).
  if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0 || ((h[1] >> 1) & 3) != 1) return info;
  const int version = (h[1] >> 3) & 3;  // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
  const int rateIndex = (h[2] >> 2) & 3;
  // Both values are reserved; a rateIndex of 3 would also read past kRates.
  if (version == 1 || rateIndex == 3) return info;
  static const int kRates[3] = {44100, 48000, 32000};
  const int divide = version == 3 ? 1 : version == 2 ? 2 : 4;
  const bool mono = ((h[3] >> 6) & 3) == 3;
  const std::size_t sideInfo = version == 3 ? (mono ? 17 : 32) : (mono ? 9 : 17);

  std::size_t tag = at + 4 + sideInfo;
  if (tag + 8 > size) return info;
  if (std::memcmp(bytes + tag, "Xing", 4) != 0 && std::memcmp(bytes + tag, "Info", 4) != 0) return info;
  const unsigned flags = ReadBigEndian(bytes + tag + 4);
  std::size_t field = tag + 8;
  long long frames = 0;
  // The optional fields are stored in this order and take up room only when their bit is set. With
  // all four, the LAME extension starts 120 bytes after the start of the tag.
  if (flags & 1) {
    if (field + 4 > size) return info;
    frames = ReadBigEndian(bytes + field);
    field += 4;
  }
  if (flags & 2) field += 4;    // stream bytes
  if (flags & 4) field += 100;  // seek table
  if (flags & 8) field += 4;    // quality
  // The LAME extension: a 9-byte encoder name, then at byte 21 the delay and padding, 12 bits each.
  if (!(flags & 1) || field + 24 > size) return info;
  const unsigned char* lame = bytes + field;
  // The bytes 24 04 5C (hex) give a delay of 0x240 = 576 and a padding of 0x45C = 1116.
  const int delay = (lame[21] << 4) | (lame[22] >> 4);
  const int padding = ((lame[22] & 0x0F) << 8) | lame[23];

  info.sampleRate = kRates[rateIndex] / divide;
  info.samplesPerFrame = version == 3 ? 1152 : 576;
  info.frames = frames;
  info.encoderDelay = delay;
  info.padding = padding;
  info.found = frames > 0 && info.SoundSamples() > 0;
  return info;
}

Mp3GaplessInfo ReadMp3GaplessFile(const char* path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return {};
  // The tag sits in the first frame, so the head of the file is enough.
  std::vector<unsigned char> head(64 * 1024);
  file.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(file.gcount()));
  // The stream is still good only if the buffer was filled; after a short read the whole file is
  // already in head.
  if (FirstFrameOffset(head.data(), head.size()) + 4096 > head.size() && file) {
    // A large ID3v2 tag (cover pictures) pushes the first frame further: read the whole file.
    std::string whole;
    if (ReadWholeFile(path, whole)) head.assign(whole.begin(), whole.end());
  }
  return ReadMp3Gapless(head.data(), head.size());
}

// Works out from the decoded length what the decoder left in, counted in samples per channel at
// the output rate. A length that fits no expected case is left uncut.
GaplessTrim GaplessTrimFor(const Mp3GaplessInfo& info, long long decodedSamples, int outputRate) {
  if (!info.found || info.sampleRate <= 0 || outputRate <= 0) return {};
  const double scale = static_cast<double>(outputRate) / info.sampleRate;
  const auto out = [scale](long long samples) { return std::llround(samples * scale); };
  // Leaves room for rounding and resampling: 6 samples at equal rates, 4 when the output has half
  // the file's rate.
  const long long tolerance = 2 + std::llround(4 * scale);
  const long long sound = out(info.SoundSamples());
  const auto near = [decodedSamples, tolerance](long long expected) {
    return std::llabs(decodedSamples - expected) <= tolerance;
  };
  if (near(sound)) return {};  // the decoder already cut the silence
  const long long everyFrame = info.frames * info.samplesPerFrame;
  // The second try allows for a decoder that also played the tag's own frame; that extra frame is
  // then cut with the head.
  for (long long extra : {0LL, static_cast<long long>(info.samplesPerFrame)}) {
    if (near(out(everyFrame + extra))) {
      GaplessTrim trim;
      trim.head = out(extra + info.encoderDelay + kMp3DecoderDelay);
      // The tail takes whatever remains, so head, sound and tail add up to decodedSamples exactly
      // and any rounding difference lands here.
      trim.tail = decodedSamples - trim.head - sound;
      if (trim.tail < 0) return {};
      return trim;
    }
  }
  return {};
}

void TrimMp3Chunk(Mix_Chunk* chunk, const char* path) {
  if (!chunk || !chunk->abuf || !path) return;
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&rate, &format, &channels)) return;
  // Bytes for one sample of every channel, 4 for sixteen-bit stereo; cutting in whole multiples
  // keeps the channels in their places.
  const long long frameBytes = static_cast<long long>(channels) * (SDL_AUDIO_BITSIZE(format) / 8);
  if (frameBytes <= 0) return;
  const Mp3GaplessInfo info = ReadMp3GaplessFile(path);
  const GaplessTrim trim = GaplessTrimFor(info, chunk->alen / frameBytes, rate);
  if (trim.head == 0 && trim.tail == 0) return;
  const long long keep = chunk->alen / frameBytes - trim.head - trim.tail;
  // The ranges may overlap, hence memmove. The samples move within the buffer and abuf stays the
  // same, so the chunk is freed as before.
  std::memmove(chunk->abuf, chunk->abuf + trim.head * frameBytes, static_cast<std::size_t>(keep * frameBytes));
  chunk->alen = static_cast<Uint32>(keep * frameBytes);
}
