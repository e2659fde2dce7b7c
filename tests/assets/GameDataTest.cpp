// The pictures and sounds the build makes: every file the game loads exists, has its cell layout,
// loads through the kit, keeps its figures on the exact transparent colour, and loops without a gap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/Sound.h"
#include "platform/internal/SoundTable.h"
#include "platform/video/Graphics.h"
#include "support/TestSupport.h"

namespace {

const std::string kGameDir = BuiltGameDir();

// A picture file and how the game cuts it: count cells, across x down, each width x height.
// Figures stand on the transparent colour, so every cell's corners are that colour.
struct PictureFile {
  const char* path;
  int count, across, down, width, height;
  bool figure;
};

const PictureFile kPictures[] = {
    {"image/GAZOU/block02.bmp", 1, 1, 1, 32, 32, false},
    {"image/GAZOU/block01.bmp", 1, 1, 1, 32, 32, false},
    {"image/GAZOU/BOMB.bmp", 1, 1, 1, 32, 32, true},
    {"image/GAZOU/POTEPOTE.bmp", 1, 1, 1, 32, 32, true},
    {"image/GAZOU/blockU.bmp", 1, 1, 1, 32, 32, false},
    {"image/GAZOU/blockD.bmp", 1, 1, 1, 32, 32, false},
    {"image/GAZOU/blockR.bmp", 1, 1, 1, 32, 32, false},
    {"image/GAZOU/blockL.bmp", 1, 1, 1, 32, 32, false},
    {"image/GAZOU/hashigo01.bmp", 1, 1, 1, 32, 32, true},
    {"image/GAZOU/BIGMOGURASAN01.bmp", 1, 1, 1, 64, 64, true},
    {"image/GAZOU/BIGMOGURASAN02.bmp", 1, 1, 1, 640, 480, false},
    {"image/GAZOU/sentaku.bmp", 1, 1, 1, 32, 32, false},
    {"image/GAZOU/sentakuTyu.bmp", 1, 1, 1, 32, 32, false},
    {"image/GAZOU/sentaku2.bmp", 1, 1, 1, 32, 32, false},
    {"image/GAZOU/BEAM_B.bmp", 1, 1, 1, 64, 64, true},
    {"image/GAZOU/DEMO_BG.bmp", 1, 1, 1, 64, 48, false},
    {"image/GAZOU/HUKIDASHI_L.bmp", 1, 1, 1, 76, 16, true},
    {"image/GAZOU/HUKIDASHI_R.bmp", 1, 1, 1, 76, 16, true},
    {"image/GAZOU/chara/KAEDEdot.bmp", 6, 1, 6, 20, 30, true},
    {"image/GAZOU/MOGURADOT.bmp", 5, 1, 5, 60, 60, true},
    {"image/GAZOU/RORODOT.bmp", 5, 1, 5, 60, 60, true},
    {"image/GAZOU/NENEdot.bmp", 5, 1, 5, 60, 60, true},
    {"image/GAZOU/chara/KAEDE_SENPAI.bmp", 5, 1, 5, 40, 60, true},
    {"image/GAZOU/chara/KAEDE_WAKABA.bmp", 5, 5, 1, 20, 40, true},
    {"image/GAZOU/chara/KAEDE_SUMIRE.bmp", 5, 5, 1, 20, 40, true},
    {"image/GAZOU/chara/KAEDE_HINATA.bmp", 5, 5, 1, 20, 40, true},
    {"image/GAZOU/chara/KAEDE_KASUMI.bmp", 5, 5, 1, 20, 40, true},
    {"image/GAZOU/chara/KAEDE_TOMOE.bmp", 5, 5, 1, 20, 40, true},
    {"image/GAZOU/chara/KAEDE_RURURU.bmp", 5, 5, 1, 20, 40, true},
    {"image/GAZOU/chara/KAEDE_SHIZUKU.bmp", 5, 5, 1, 20, 40, true},
    {"image/GAZOU/chara/KAEDE_NAGISA.bmp", 5, 5, 1, 20, 40, true},
    {"image/GAZOU/chara/KAEDE_CHIERI.bmp", 5, 5, 1, 20, 40, true},
    {"image/GAZOU/chara/KAEDE_MIRUKI.bmp", 5, 5, 1, 20, 40, true},
    {"image/GAZOU/chara/KAEDE_IBUKI.bmp", 5, 5, 1, 20, 40, true},
    {"image/GAZOU/chara/KAEDE_SAYAKA.bmp", 5, 5, 1, 20, 40, true},
    {"image/GAZOU/chara/KAEDE_YURA.bmp", 5, 5, 1, 20, 40, true},
    {"image/GAZOU/chara/KAEDE_FUMIKO.bmp", 5, 5, 1, 20, 40, true},
    {"image/GAZOU/mini/PAISEN.bmp", 1, 1, 1, 20, 20, true},
    {"image/GAZOU/mini/SAKURA.bmp", 1, 1, 1, 20, 35, true},
    {"image/GAZOU/mini/SUMIRE.bmp", 1, 1, 1, 20, 35, true},
    {"image/GAZOU/mini/HINATA.bmp", 1, 1, 1, 20, 35, true},
    {"image/GAZOU/mini/KASUMI.bmp", 1, 1, 1, 20, 35, true},
    {"image/GAZOU/mini/TOMOE.bmp", 1, 1, 1, 20, 35, true},
    {"image/GAZOU/mini/RURURU.bmp", 1, 1, 1, 20, 35, true},
    {"image/GAZOU/mini/SHIZUKU.bmp", 1, 1, 1, 20, 35, true},
    {"image/GAZOU/mini/NAGISA.bmp", 1, 1, 1, 20, 35, true},
    {"image/GAZOU/mini/CHIERI.bmp", 1, 1, 1, 20, 35, true},
    {"image/GAZOU/mini/MIRUKI.bmp", 1, 1, 1, 20, 35, true},
    {"image/GAZOU/mini/IBUKI.bmp", 1, 1, 1, 20, 35, true},
    {"image/GAZOU/mini/SAYAKA.bmp", 1, 1, 1, 20, 35, true},
    {"image/GAZOU/mini/YURA.bmp", 1, 1, 1, 20, 35, true},
    {"image/GAZOU/mini/FUMIKO.bmp", 1, 1, 1, 20, 35, true},
    {"image/GAZOU/BEAM_A.bmp", 5, 1, 5, 96, 96, true},
    {"image/icon.bmp", 1, 1, 1, 32, 32, true},
};

constexpr uint32_t kTransparent = 0x8080FF;

// An uncompressed 24-bit BMP read straight from its bytes, pixels as 0xRRGGBB, top row first.
struct Bmp {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

Bmp ReadBmp(const std::string& path) {
  const std::vector<unsigned char> b = ReadBytes(path);
  Bmp bmp;
  auto u32 = [&b](size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
  };
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || (b[28] | (b[29] << 8)) != 24 || u32(30) != 0) return bmp;
  const int width = static_cast<int>(u32(18)), height = static_cast<int>(u32(22));
  const size_t offset = u32(10), row = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
  if (width <= 0 || height <= 0 || offset + row * height > b.size()) return bmp;
  bmp.width = width;
  bmp.height = height;
  for (int y = 0; y < height; ++y) {
    const size_t at = offset + row * (height - 1 - y);  // stored bottom row first
    for (int x = 0; x < width; ++x) {
      const size_t p = at + 3 * static_cast<size_t>(x);
      bmp.pixels.push_back((b[p + 2] << 16) | (b[p + 1] << 8) | b[p]);
    }
  }
  return bmp;
}

class GameData : public ::testing::Test {
 protected:
  HeadlessKit kit;
};

TEST_F(GameData, EveryPictureHasItsCellLayoutAndLoadsThroughTheKit) {
  SetTransparentColour(128, 128, 255);
  for (const PictureFile& file : kPictures) {
    SCOPED_TRACE(file.path);
    const std::string path = kGameDir + "/" + file.path;
    const Bmp bmp = ReadBmp(path);
    ASSERT_EQ(bmp.width, file.across * file.width) << "not a 24-bit BMP, or the wrong width";
    ASSERT_EQ(bmp.height, file.down * file.height);
    if (file.count == 1 && file.across == 1 && file.down == 1) {
      EXPECT_GT(LoadImageFile(path.c_str()), 0);
    } else {
      int handles[20] = {};
      ASSERT_EQ(LoadImageCells(path.c_str(), file.count, file.across, file.down, file.width, file.height, handles), 0);
      for (int i = 0; i < file.count; ++i) EXPECT_GT(handles[i], 0) << "cell " << i;
    }
    if (!file.figure) continue;
    for (int cell = 0; cell < file.count; ++cell) {
      const int left = (cell % file.across) * file.width, top = (cell / file.across) * file.height;
      const int right = left + file.width - 1, bottom = top + file.height - 1;
      for (auto [x, y] : {std::pair{left, top}, {right, top}, {left, bottom}, {right, bottom}}) {
        EXPECT_EQ(bmp.At(x, y), kTransparent) << "cell " << cell << " corner " << x << "," << y;
      }
    }
  }
}

// Only the exact colour is left out when drawing, so a colour close to it would show as a fringe.
TEST_F(GameData, NoPictureHasColoursCloseToTheTransparentOne) {
  for (const PictureFile& file : kPictures) {
    const Bmp bmp = ReadBmp(kGameDir + "/" + file.path);
    int near = 0;
    for (uint32_t p : bmp.pixels) {
      const int dr = static_cast<int>(p >> 16) - 128, dg = static_cast<int>((p >> 8) & 0xFF) - 128,
                db = static_cast<int>(p & 0xFF) - 255;
      if (p != kTransparent && dr * dr + dg * dg + db * db < 48 * 48) ++near;
    }
    EXPECT_EQ(near, 0) << file.path;
  }
}

// The samples of a loaded sound, left channel, as floats of full scale.
std::vector<float> LoadedSamples(const std::string& name, int* handle) {
  *handle = LoadSoundFile((kGameDir + "/sound/" + name + ".mp3").c_str(), 3);
  KitSound* sound = FindSound(*handle);
  std::vector<float> out;
  if (sound) DecodeSound(*sound);
  if (!sound || !sound->chunk) return out;
  const auto* s = reinterpret_cast<const int16_t*>(sound->chunk->abuf);
  for (size_t i = 0; i < sound->chunk->alen / 4; ++i) out.push_back(s[2 * i] / 32768.0f);
  return out;
}

// The mean of the samples: an offset from zero clicks whenever the sound starts or stops.
double Offset(const std::vector<float>& samples) {
  double sum = 0;
  for (float v : samples) sum += v;
  return samples.empty() ? 0 : sum / samples.size();
}

float Peak(const std::vector<float>& samples) {
  float peak = 0;
  for (float v : samples) peak = std::max(peak, std::fabs(v));
  return peak;
}

// The longest run of near silence (below -54 dB) that touches the head or the tail, in samples.
size_t QuietRun(const std::vector<float>& samples, bool fromEnd) {
  size_t run = 0;
  while (run < samples.size() && std::fabs(samples[fromEnd ? samples.size() - 1 - run : run]) < 0.002f) ++run;
  return run;
}

struct SoundFile {
  const char* name;
  double minSeconds, maxSeconds;
  float minPeak, maxPeak;  // the knock plays at full volume, the others at 96 of 255
};

const SoundFile kSounds[] = {
    {"title", 30, 120, 0.5f, 0.98f}, {"stage", 30, 120, 0.5f, 0.98f},  {"demo", 30, 120, 0.5f, 0.98f},
    {"jump", 0.05, 0.5, 0.3f, 0.9f}, {"poka", 0.05, 0.5, 0.1f, 0.45f},
};

TEST_F(GameData, EverySoundLoadsWithItsLengthAndLevelCentredOnZero) {
  for (const SoundFile& file : kSounds) {
    SCOPED_TRACE(file.name);
    int handle = 0;
    const std::vector<float> samples = LoadedSamples(file.name, &handle);
    ASSERT_GT(handle, 0);
    ASSERT_FALSE(samples.empty()) << "the dummy audio device did not decode it";
    const double seconds = samples.size() / 44100.0;
    EXPECT_GE(seconds, file.minSeconds);
    EXPECT_LE(seconds, file.maxSeconds);
    EXPECT_GE(Peak(samples), file.minPeak);
    EXPECT_LE(Peak(samples), file.maxPeak);
    EXPECT_LT(std::fabs(Offset(samples)), 0.005) << "the offset from zero, as a share of full scale";
  }
}

// A looped song goes from its last sample straight to its first: neither end may hold silence, and the
// step across the seam is no larger than the steps inside the song.
TEST_F(GameData, MusicLoopsWithoutAGapAtTheSeam) {
  for (const char* name : {"title", "stage", "demo"}) {
    SCOPED_TRACE(name);
    int handle = 0;
    const std::vector<float> s = LoadedSamples(name, &handle);
    ASSERT_GT(s.size(), 44100u);
    float largestStep = 0;
    for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
    const float seam = std::fabs(s.front() - s.back());
    const size_t headQuiet = QuietRun(s, false), tailQuiet = QuietRun(s, true);
    std::printf("%-6s %.2f s  quiet at head %.2f ms, at tail %.2f ms  seam step %.4f  largest step %.4f\n", name,
                s.size() / 44100.0, headQuiet * 1000.0 / 44100, tailQuiet * 1000.0 / 44100, seam, largestStep);
    EXPECT_LT(headQuiet, 44100u * 3 / 1000);
    EXPECT_LT(tailQuiet, 44100u * 3 / 1000);
    EXPECT_LE(seam, largestStep);
  }
}

}  // namespace
