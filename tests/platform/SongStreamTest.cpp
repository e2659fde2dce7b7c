// Songs streamed from their MP3 files loop without a gap: the samples on both sides of the seam, and every sample of a
// pass, are those of the same file decoded whole with the encoder's silence cut off.
#include "platform/internal/SongStream.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/internal/SoundDecoder.h"
#include "support/TestSupport.h"

namespace {

const std::string kGameDir = BuiltGameDir();

// SDL's dummy device at the game's own format, for the decoders' output format.
class SongStreams : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
    open = true;
  }
  void TearDown() override {
    if (open) Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  bool open = false;
};

TEST_F(SongStreams, LoopsWithTheSamplesOfTheWholeFile) {
  // The jump is shorter than one read, so a read holds several seams; the title song is a whole song.
  struct Case {
    const char* name;
    int passes;
  };
  for (const Case& c : {Case{"jump", 5}, Case{"title", 2}}) {
    SCOPED_TRACE(c.name);
    const std::string path = kGameDir + "/sound/" + c.name + ".mp3";
    Mix_Chunk* whole = DecodeSoundFile(path);
    ASSERT_NE(whole, nullptr);
    const size_t length = whole->alen;
    SongStream* song = OpenSongStream(path);
    ASSERT_NE(song, nullptr);
    // Read as the audio callback does, 4096 bytes at a time, a little past the last seam.
    std::vector<Uint8> heard(length * c.passes + 4096 * 3);
    for (size_t at = 0; at < heard.size(); at += 4096) {
      const int bytes = static_cast<int>(std::min<size_t>(4096, heard.size() - at));
      ASSERT_EQ(ReadSongStream(song, heard.data() + at, bytes), bytes) << "at byte " << at;
    }
    size_t firstDifference = heard.size();
    for (size_t i = 0; i < heard.size() && firstDifference == heard.size(); ++i) {
      if (heard[i] != whole->abuf[i % length]) firstDifference = i;
    }
    EXPECT_EQ(firstDifference, heard.size()) << "differs in pass " << firstDifference / length << " at byte "
                                             << firstDifference % length << " of " << length;
    // A play from the beginning rewinds the stream wherever it stood.
    RewindSongStream(song);
    std::vector<Uint8> again(4096);
    ASSERT_EQ(ReadSongStream(song, again.data(), 4096), 4096);
    EXPECT_TRUE(std::equal(again.begin(), again.end(), heard.begin())) << "a rewound song starts elsewhere";
    CloseSongStream(song);
    Mix_FreeChunk(whole);
  }
}

TEST_F(SongStreams, FilesThatAreNotMp3DoNotOpen) {
  TempDir folder;
  const std::string text = folder / "text.mp3";
  WriteText(text, "not a sound at all, just some text");
  EXPECT_EQ(OpenSongStream(text), nullptr);
  EXPECT_EQ(OpenSongStream(folder / "none.mp3"), nullptr);
}

}  // namespace
