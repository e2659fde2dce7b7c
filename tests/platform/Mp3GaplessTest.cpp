// The Info tag reader and the cut that makes looped MP3 sounds gap-free, on the game's own lame files.
#include "platform/internal/Mp3Gapless.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/audio/Sound.h"
#include "platform/internal/SoundTable.h"
#include "support/TestSupport.h"

namespace {

const std::string kGameDir = BuiltGameDir();
// The build keeps the WAV files it gave lame next to the game folder.
const std::string kWorkDir = kGameDir + "/../sound-work";

const char* const kSoundNames[] = {"title", "stage", "demo", "jump", "poka"};

std::string Mp3Path(const std::string& name) { return kGameDir + "/sound/" + name + ".mp3"; }

// The samples of a 16-bit mono WAV as the build wrote it (44-byte header).
std::vector<int16_t> WavSamples(const std::string& name) {
  const std::vector<unsigned char> bytes = ReadBytes(kWorkDir + "/" + name + ".wav");
  std::vector<int16_t> samples;
  for (size_t i = 44; i + 1 < bytes.size(); i += 2) {
    samples.push_back(static_cast<int16_t>(bytes[i] | (bytes[i + 1] << 8)));
  }
  return samples;
}

Mp3GaplessInfo InfoOf(const std::vector<unsigned char>& bytes) { return ReadMp3Gapless(bytes.data(), bytes.size()); }

TEST(Mp3Gapless, ReadsTheDelayAndPaddingThatLameWrote) {
  for (const char* name : kSoundNames) {
    SCOPED_TRACE(name);
    const Mp3GaplessInfo info = ReadMp3GaplessFile(Mp3Path(name).c_str());
    ASSERT_TRUE(info.found);
    EXPECT_EQ(info.sampleRate, 44100);
    EXPECT_EQ(info.samplesPerFrame, 1152);
    EXPECT_EQ(info.encoderDelay, 576);  // lame's delay at 44.1 kHz
    EXPECT_GE(info.padding, 0);
    EXPECT_LT(info.padding, 1152 + kMp3DecoderDelay + 576);
    // Frames minus delay and padding give back exactly the length of the WAV that went in.
    EXPECT_EQ(info.SoundSamples(), static_cast<long long>(WavSamples(name).size()));
  }
}

TEST(Mp3Gapless, SkipsAnId3TagAndRefusesFilesWithoutTheTag) {
  const std::vector<unsigned char> mp3 = ReadBytes(Mp3Path("jump"));
  const Mp3GaplessInfo plain = InfoOf(mp3);
  ASSERT_TRUE(plain.found);

  // An ID3v2 tag of 300 bytes (size stored 7 bits a byte) in front of the first frame.
  std::vector<unsigned char> tagged = {'I', 'D', '3', 4, 0, 0, 0, 0, 2, 44};
  tagged.resize(10 + 300, 0);
  tagged.insert(tagged.end(), mp3.begin(), mp3.end());
  const Mp3GaplessInfo afterTag = InfoOf(tagged);
  EXPECT_TRUE(afterTag.found);
  EXPECT_EQ(afterTag.frames, plain.frames);
  EXPECT_EQ(afterTag.encoderDelay, plain.encoderDelay);
  EXPECT_EQ(afterTag.padding, plain.padding);

  std::vector<unsigned char> noTag = mp3;  // an MP3 whose first frame is plain sound
  const auto found = std::search(noTag.begin(), noTag.begin() + 64, std::begin("Info"), std::end("Info") - 1);
  ASSERT_NE(found, noTag.begin() + 64);
  std::memcpy(&*found, "Snd!", 4);

  const std::vector<unsigned char> cases[] = {
      noTag,
      std::vector<unsigned char>(mp3.begin(), mp3.begin() + 40),         // cut inside the tag
      std::vector<unsigned char>(tagged.begin(), tagged.begin() + 200),  // cut inside the ID3 tag
      {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'},
      {},
  };
  for (const auto& bytes : cases) EXPECT_FALSE(InfoOf(bytes).found) << bytes.size() << " bytes";
  EXPECT_FALSE(ReadMp3Gapless(nullptr, 100).found);
  EXPECT_FALSE(ReadMp3GaplessFile((kGameDir + "/no such.mp3").c_str()).found);
}

TEST(Mp3Gapless, CutsWhatEachKindOfDecoderLeaves) {
  Mp3GaplessInfo info;
  info.found = true;
  info.sampleRate = 44100;
  info.samplesPerFrame = 1152;
  info.frames = 100;
  info.encoderDelay = 576;
  info.padding = 1000;
  const long long sound = 100 * 1152 - 576 - 1000;
  struct Case {
    const char* what;
    long long decoded;
    int rate;
    long long head, tail;
  };
  const Case cases[] = {
      {"decoder already cut the silence", sound, 44100, 0, 0},
      {"every frame, with the decoder's delay", 100 * 1152, 44100, 576 + 529, 1000 - 529},
      {"the tag frame decoded as silence too", 101 * 1152, 44100, 1152 + 576 + 529, 1000 - 529},
      {"already cut, then resampled to 48 kHz", sound * 48000LL / 44100, 48000, 0, 0},
      {"every frame, resampled to 48 kHz", 100LL * 1152 * 48000 / 44100, 48000, 1203, 512},
      {"a length that fits no decoder", sound + 300, 44100, 0, 0},
  };
  for (const Case& c : cases) {
    const GaplessTrim trim = GaplessTrimFor(info, c.decoded, c.rate);
    EXPECT_EQ(trim.head, c.head) << c.what;
    EXPECT_EQ(trim.tail, c.tail) << c.what;
    if (trim.head || trim.tail) {
      // What is left is the sound itself, at the output rate.
      EXPECT_NEAR(c.decoded - trim.head - trim.tail, sound * c.rate / 44100.0, 1.0) << c.what;
    }
  }
  info.found = false;
  const GaplessTrim none = GaplessTrimFor(info, 100 * 1152, 44100);
  EXPECT_EQ(none.head + none.tail, 0);
}

class Mp3GaplessKit : public ::testing::Test {
 protected:
  HeadlessKit kit;
};

// A decoder that gives every frame leaves delay + 529 samples in front: the cut moves the rest down.
TEST_F(Mp3GaplessKit, TrimsAChunkOfEveryFrameToTheSound) {
  // A headless kit keeps no device open; the cut reads the mixer's format, so the dummy device is opened here.
  struct DummyDevice {
    DummyDevice() {
      open = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    }
    ~DummyDevice() {
      if (open) Mix_CloseAudio();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    bool open = false;
  } device;
  int rate = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0) << "no audio device, even the dummy one";
  ASSERT_EQ(rate, 44100);
  const Mp3GaplessInfo info = ReadMp3GaplessFile(Mp3Path("jump").c_str());
  ASSERT_TRUE(info.found);
  const long long frames = info.frames * info.samplesPerFrame;
  const int frameBytes = channels * SDL_AUDIO_BITSIZE(format) / 8;
  std::vector<Uint8> buffer(static_cast<size_t>(frames * frameBytes));
  for (long long i = 0; i < frames; ++i) std::memcpy(&buffer[i * frameBytes], &i, 4);  // each frame: its number
  Mix_Chunk chunk{};
  chunk.abuf = buffer.data();
  chunk.alen = static_cast<Uint32>(buffer.size());

  TrimMp3Chunk(&chunk, Mp3Path("jump").c_str());

  ASSERT_EQ(chunk.alen / frameBytes, static_cast<Uint32>(info.SoundSamples()));
  long long first = 0, last = 0;
  std::memcpy(&first, chunk.abuf, 4);
  std::memcpy(&last, chunk.abuf + chunk.alen - frameBytes, 4);
  EXPECT_EQ(first, info.encoderDelay + kMp3DecoderDelay);
  EXPECT_EQ(last, info.encoderDelay + kMp3DecoderDelay + info.SoundSamples() - 1);
}

// Through the kit's loader, every sound comes out exactly as long as the WAV that was encoded and
// starts where it did: no encoder silence in front, none cut from the sound.
TEST_F(Mp3GaplessKit, LoadedSoundsHaveTheLengthAndStartOfTheirSource) {
  for (const char* name : kSoundNames) {
    SCOPED_TRACE(name);
    const int handle = LoadSoundFile(Mp3Path(name).c_str(), 3);
    ASSERT_GT(handle, 0);
    KitSound* sound = FindSound(handle);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->chunk, nullptr) << "decoded before it was needed";
    DecodeSound(*sound);
    ASSERT_NE(sound->chunk, nullptr);
    const std::vector<int16_t> wav = WavSamples(name);
    const auto* decoded = reinterpret_cast<const int16_t*>(sound->chunk->abuf);
    const size_t count = sound->chunk->alen / 4;  // 16-bit stereo
    ASSERT_EQ(count, wav.size());
    // The shift that best lines the decoded start up with the source's, over the first 4096 samples.
    const size_t span = std::min<size_t>(4096, wav.size() - 32);
    int bestShift = 0;
    double best = -1e300;
    for (int shift = -24; shift <= 24; ++shift) {
      double sum = 0;
      for (size_t i = 24; i < span; ++i) sum += static_cast<double>(wav[i]) * decoded[(i + shift) * 2];
      if (sum > best) {
        best = sum;
        bestShift = shift;
      }
    }
    EXPECT_LE(std::abs(bestShift), 1);
  }
}

}  // namespace
