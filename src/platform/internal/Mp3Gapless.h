// Gap-free MP3 loops: reads the encoder's delay and padding from an MP3's Info tag and cuts them off.
#pragma once

#include <cstddef>

struct Mix_Chunk;

// What the first frame of an MP3 says about the silence the encoder added around the sound.
struct Mp3GaplessInfo {
  bool found = false;       // an Info/Xing tag with a LAME extension was read
  int sampleRate = 0;       // of the stream, in samples per second per channel
  int samplesPerFrame = 0;  // 1152 for MPEG-1, 576 for MPEG-2 and 2.5
  long long frames = 0;     // audio frames after the tag frame
  int encoderDelay = 0;     // samples of silence the encoder put before the sound
  int padding = 0;          // samples it put after the sound to fill the last frame
  // The sound's own length in samples: what a gap-free decoder gives back.
  long long SoundSamples() const { return frames * samplesPerFrame - encoderDelay - padding; }
};

// Reads the tag from the bytes of an MP3 file (an ID3v2 tag before the first frame is skipped).
Mp3GaplessInfo ReadMp3Gapless(const unsigned char* bytes, std::size_t size);
Mp3GaplessInfo ReadMp3GaplessFile(const char* path);

// Samples per channel to cut from the head and the tail of a decoded sound.
struct GaplessTrim {
  long long head = 0;
  long long tail = 0;
};

// The decoder delay every layer III decoder adds in front of the encoder's delay.
constexpr int kMp3DecoderDelay = 529;

// Works out the cut for a sound that a decoder turned into decodedSamples samples per channel at
// outputRate. Decoders differ: some cut the silence themselves (nothing is left to cut), others give
// every frame (cut the encoder's and the decoder's delay in front and the rest of the padding behind),
// some also give the tag frame as a frame of silence. A length that fits none of these is left whole.
GaplessTrim GaplessTrimFor(const Mp3GaplessInfo& info, long long decodedSamples, int outputRate);

// Called by the sound loader right after decoding an MP3 file into chunk (in the mixer's output
// format), so that a looped sound has no gap: cuts what GaplessTrimFor says. Other files are untouched.
void TrimMp3Chunk(Mix_Chunk* chunk, const char* path);
