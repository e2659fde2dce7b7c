// Sounds in a headless run: handles, and the playing state kept on the virtual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

#include "platform/BmpFixture.h"
#include "platform/audio/Sound.h"
#include "platform/devices/Devices.h"
#include "platform/internal/SoundTable.h"
#include "platform/system/Clock.h"

namespace kittest {
namespace {

// A mono 16-bit WAV of a 440 Hz tone.
void WriteToneWav(const std::string& path, int milliseconds) {
  const int rate = 44100;
  const uint32_t samples = static_cast<uint32_t>(rate) * milliseconds / 1000;
  std::vector<unsigned char> bytes(44 + samples * 2, 0);
  auto put = [&bytes](size_t at, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
  };
  std::memcpy(bytes.data(), "RIFF", 4);
  put(4, 36 + samples * 2, 4);
  std::memcpy(bytes.data() + 8, "WAVEfmt ", 8);
  put(16, 16, 4);
  put(20, 1, 2);
  put(22, 1, 2);
  put(24, rate, 4);
  put(28, rate * 2, 4);
  put(32, 2, 2);
  put(34, 16, 2);
  std::memcpy(bytes.data() + 36, "data", 4);
  put(40, samples * 2, 4);
  for (uint32_t i = 0; i < samples; ++i) {
    const double wave = std::sin(2 * std::numbers::pi * 440 * i / rate);
    put(44 + i * 2, static_cast<uint16_t>(static_cast<int16_t>(wave * 8000)), 2);
  }
  WriteBytes(path, bytes);
}

class Sounds : public KitTest {
 protected:
  // A half-second MP3 made with lame, or "" when lame is not installed.
  std::string MakeMp3() {
    if (std::system("command -v lame > /dev/null 2>&1") != 0) return "";
    const std::string wav = folder / "tone.wav", mp3 = folder / "tone.mp3";
    WriteToneWav(wav, 500);
    const std::string command = "lame --quiet '" + wav + "' '" + mp3 + "'";
    return std::system(command.c_str()) == 0 ? mp3 : "";
  }
};

TEST_F(Sounds, BadHandlesAndFilesAreRefused) {
  EXPECT_EQ(LoadSoundFile((folder / "none.mp3").c_str(), 3), -1);
  WriteText(folder / "text.mp3", "not a sound at all, just some text");
  EXPECT_EQ(LoadSoundFile((folder / "text.mp3").c_str(), 3), -1);
  for (int handle : {-1, 0, 999}) {
    EXPECT_EQ(IsSoundPlaying(handle), -1) << handle;
    PlaySoundHandle(handle, kPlayLoop);
    StopSoundHandle(handle);
    SetSoundVolume(96, handle);
  }
}

TEST_F(Sounds, OncePlaysForItsLengthAndLoopUntilStopped) {
  const std::string mp3 = MakeMp3();
  if (mp3.empty()) GTEST_SKIP() << "lame is not installed";
  const int sound = LoadSoundFile(mp3.c_str(), 3);
  ASSERT_GT(sound, 0);
  SetSoundVolume(96, sound);
  EXPECT_EQ(IsSoundPlaying(sound), 0);

  PlaySoundHandle(sound, kPlayOnce);
  EXPECT_EQ(IsSoundPlaying(sound), 1);
  SleepMs(300);
  EXPECT_EQ(IsSoundPlaying(sound), 1);
  SleepMs(700);
  EXPECT_EQ(IsSoundPlaying(sound), 0) << "half a second of sound is over after one second";

  PlaySoundHandle(sound, kPlayLoop);
  SleepMs(60000);
  EXPECT_EQ(IsSoundPlaying(sound), 1);
  StopSoundHandle(sound);
  EXPECT_EQ(IsSoundPlaying(sound), 0);
}

// Nobody hears a headless run: a looped sound is never decoded; one played once is, for its length.
TEST_F(Sounds, HeadlessDecodesOnlyWhatTheLengthNeeds) {
  const std::string mp3 = MakeMp3();
  if (mp3.empty()) GTEST_SKIP() << "lame is not installed";
  const int music = LoadSoundFile(mp3.c_str(), 1);
  const int effect = LoadSoundFile(mp3.c_str(), 1);
  ASSERT_GT(music, 0);
  ASSERT_GT(effect, 0);
  PlaySoundHandle(music, kPlayLoop);
  EXPECT_EQ(FindSound(music)->chunk, nullptr);
  EXPECT_EQ(FindSound(effect)->chunk, nullptr) << "loading decodes nothing";
  PlaySoundHandle(effect, kPlayOnce);
  EXPECT_NE(FindSound(effect)->chunk, nullptr);
  EXPECT_NEAR(FindSound(effect)->lengthMs, 500, 30);
  EXPECT_EQ(IsSoundPlaying(music), 1);
}

TEST_F(Sounds, StopEndsEveryOverlappingPlay) {
  const std::string mp3 = MakeMp3();
  if (mp3.empty()) GTEST_SKIP() << "lame is not installed";
  const int sound = LoadSoundFile(mp3.c_str(), 3);
  const int other = LoadSoundFile(mp3.c_str(), 3);
  ASSERT_GT(sound, 0);
  ASSERT_NE(sound, other);
  for (int i = 0; i < 4; ++i) {
    PlaySoundHandle(sound, kPlayOnce);
    SleepMs(100);
  }
  PlaySoundHandle(other, kPlayLoop);
  EXPECT_EQ(IsSoundPlaying(sound), 1);
  StopSoundHandle(sound);
  EXPECT_EQ(IsSoundPlaying(sound), 0);
  EXPECT_EQ(IsSoundPlaying(other), 1) << "another sound goes on";
}

// Quiet frames (a replay checked inside the game) play and stop sounds as state only: the music that played
// before them plays after them, and what they started is not left playing. Their frames and input script are
// their own.
TEST_F(Sounds, QuietFramesLeaveTheSoundsAndTheFrameAsTheyWere) {
  const std::string mp3 = MakeMp3();
  if (mp3.empty()) GTEST_SKIP() << "lame is not installed";
  const int music = LoadSoundFile(mp3.c_str(), 1);
  const int other = LoadSoundFile(mp3.c_str(), 1);
  PlaySoundHandle(music, kPlayLoop);
  std::string error;
  ASSERT_TRUE(LoadInputScriptText("5 P1:4\n", error)) << error;
  const int frame = CurrentFrame();
  StartInputScriptAfter(frame - 1);  // this frame is the run's script's frame 1: rise held

  BeginQuietFrames();
  StopSoundHandle(music);
  PlaySoundHandle(other, kPlayLoop);
  ASSERT_TRUE(LoadInputScriptText("100\n", error)) << error;
  for (int i = 0; i < 10; ++i) StepQuietFrame();
  EXPECT_EQ(CurrentFrame(), frame + 10);
  EndQuietFrames();

  EXPECT_EQ(CurrentFrame(), frame);
  EXPECT_EQ(IsSoundPlaying(music), 1);
  EXPECT_EQ(IsSoundPlaying(other), 0);
  EXPECT_TRUE(InputScriptActive());
  EXPECT_EQ(ReadPad(1), 1 << 4);
  StopInputScript();
}

}  // namespace
}  // namespace kittest
