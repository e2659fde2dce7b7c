// A window's sounds are decoded by a worker thread: playing never waits for a file, a play asked for early starts when
// the samples arrive, and the game's view of what plays is the same meanwhile. Songs that loop stream from their files.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>

#include "assets/FixtureFiles.h"
#include "platform/WindowedKit.h"
#include "platform/audio/Sound.h"
#include "platform/internal/SoundTable.h"
#include "support/TestSupport.h"

namespace kittest {
namespace {

using SoundDecoder = WindowedKit;

// A loop asked for before its file is decoded counts as playing at once and is heard once the worker is done.
TEST_F(SoundDecoder, APlayAskedForWhileDecodingStartsWhenTheSamplesArrive) {
  WriteBytes("song.wav", fixture::SilentWav(3000));
  const int song = LoadSoundFile("song.wav", 1);
  ASSERT_GT(song, 0);
  SetSoundVolume(96, song);
  PlaySoundHandle(song, kPlayLoop);
  EXPECT_EQ(IsSoundPlaying(song), 1);
  ASSERT_TRUE(FramesUntilMixing());
  const KitSound* sound = FindSound(song);
  ASSERT_NE(sound->chunk, nullptr);
  EXPECT_EQ(sound->lengthMs, 3000);
  EXPECT_EQ(sound->chunk->volume, 96 * MIX_MAX_VOLUME / 255) << "the volume set before the samples came";
  EXPECT_EQ(IsSoundPlaying(song), 1);
  StopSoundHandle(song);
  EXPECT_EQ(IsSoundPlaying(song), 0);
}

// Stopping a sound whose samples are still on their way means it is never heard; the next play starts it.
TEST_F(SoundDecoder, AStopBeforeTheSamplesArriveIsKept) {
  WriteBytes("song.wav", fixture::SilentWav(3000));
  const int song = LoadSoundFile("song.wav", 1);
  PlaySoundHandle(song, kPlayLoop);
  StopSoundHandle(song);
  EXPECT_EQ(IsSoundPlaying(song), 0);
  ASSERT_TRUE(FramesUntil([song] { return FindSound(song)->chunk != nullptr; }));
  Frame();
  EXPECT_EQ(Mix_Playing(FindSound(song)->firstChannel), 0);
  EXPECT_EQ(IsSoundPlaying(song), 0);
  PlaySoundHandle(song, kPlayLoop);
  EXPECT_EQ(Mix_Playing(FindSound(song)->firstChannel), 1);
}

// The kit can stop while the worker is busy: nothing is leaked or played after it (AddressSanitizer watches).
TEST_F(SoundDecoder, StoppingTheKitWhileDecodingIsSafe) {
  WriteBytes("song.wav", fixture::SilentWav(5000));
  for (int i = 0; i < 4; ++i) PlaySoundHandle(LoadSoundFile("song.wav", 1), kPlayLoop);
  StopKit();
  started = false;
  ASSERT_EQ(StartKit(), 0);
  started = true;
  EXPECT_EQ(FindSound(1), nullptr);
}

// The mixer's output, watched for sound: the number of callbacks that carried a sample other than silence.
std::atomic<int> loudCallbacks{0};
void CountLoudCallbacks(void*, Uint8* stream, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    if (stream[i] != 0) {
      ++loudCallbacks;
      return;
    }
  }
}

// A long MP3 that loops is heard from its file and is never decoded whole; a short one is decoded as it loads, ready
// for its first play.
TEST_F(SoundDecoder, ALoopedSongStreamsAndShortSoundsAreDecodedAhead) {
  const int song = LoadSoundFile((BuiltGameDir() + "/sound/title.mp3").c_str(), 3);
  const int effect = LoadSoundFile((BuiltGameDir() + "/sound/jump.mp3").c_str(), 3);
  ASSERT_GT(song, 0);
  ASSERT_GT(effect, 0);
  EXPECT_FALSE(FindSound(song)->decodeQueued);
  ASSERT_TRUE(FramesUntil([effect] { return FindSound(effect)->chunk != nullptr; }));

  SetSoundVolume(96, song);
  loudCallbacks = 0;
  Mix_SetPostMix(CountLoudCallbacks, nullptr);
  PlaySoundHandle(song, kPlayLoop);
  EXPECT_EQ(IsSoundPlaying(song), 1);
  EXPECT_TRUE(FramesUntil([] { return loudCallbacks > 3; })) << "the song is never heard";
  EXPECT_EQ(FindSound(song)->chunk, nullptr) << "the song was decoded whole";
  EXPECT_FALSE(FindSound(song)->decodeQueued);
  EXPECT_EQ(IsSoundPlaying(song), 1);

  StopSoundHandle(song);
  EXPECT_EQ(IsSoundPlaying(song), 0);
  Frame();
  SDL_Delay(100);  // callbacks already under way end
  loudCallbacks = 0;
  SDL_Delay(200);
  EXPECT_EQ(loudCallbacks, 0) << "the song goes on after its stop";
  Mix_SetPostMix(nullptr, nullptr);

  // Played once, a song is decoded after all: its length is what the game sees.
  PlaySoundHandle(song, kPlayOnce);
  EXPECT_EQ(IsSoundPlaying(song), 1);
  ASSERT_TRUE(FramesUntil([song] { return FindSound(song)->chunk != nullptr; }));
  EXPECT_EQ(FindSound(song)->lengthMs, 34285);
}

}  // namespace
}  // namespace kittest
