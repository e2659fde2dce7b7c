// Start-up settings: the first start's files, the progress file byte for byte, fonts and tables.
#include "app/Startup.h"
#include "stages/Progress.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "assets/FixtureFiles.h"
#include "platform/text/Text.h"
#include "platform/video/DrawLog.h"
#include "stages/StageFiles.h"
#include "state/GameState.h"

namespace {

constexpr size_t kProgressBytes = sizeof game.progress;

std::vector<unsigned char> ProgressBytes() {
  const auto* p = reinterpret_cast<const unsigned char*>(game.progress);
  return std::vector<unsigned char>(p, p + kProgressBytes);
}

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameState(); }
  HeadlessKit kit_;
};

// A first start writes the defaults, zero progress and an empty stage 1, also when the folders are
// missing, so nothing the player sets later is lost.
TEST_F(StartupTest, FirstStartCreatesItsFiles) {
  for (bool withFolders : {true, false}) {
    SCOPED_TRACE(withFolders);
    fixture::WorkFolder folder = withFolders ? fixture::WorkFolder({"save", "stage"}) : fixture::WorkFolder();
    ResetGameState();
    game.stageNumber = 9;
    game.difficulty = 2;
    game.checkpointReached = true;
    game.stageCleared = true;
    LoadStartupSettings();
    EXPECT_EQ(ReadBytes("save/keyconfig.dat").size(), 144u);
    EXPECT_EQ(ReadBytes("save/save.dat"), std::vector<unsigned char>(200, 0));
    EXPECT_EQ(ReadBytes("stage/stage1.dat"), std::vector<unsigned char>(10804, 0));
    EXPECT_EQ(game.stageNumber, 1);
    EXPECT_EQ(game.difficulty, 1);
    EXPECT_FALSE(game.checkpointReached);
    EXPECT_FALSE(game.stageCleared);
  }
}

// Progress with every special byte of the text-mode translation reads back exactly, and the file
// holds its text-mode image.
TEST_F(StartupTest, ProgressRoundTripIsByteExact) {
  fixture::WorkFolder folder({"save", "stage"});
  game.progress[1] = 3;
  game.progress[2] = 0x0A;
  game.progress[3] = 0x1A0D0A0D;
  game.progress[49] = 0x0A0A0A0A;
  const std::vector<unsigned char> saved = ProgressBytes();
  SaveProgress();
  EXPECT_EQ(ReadBytes("save/save.dat"), fixture::TextModeBytes(game.progress, kProgressBytes));

  ResetGameState();
  LoadStartupSettings();
  EXPECT_EQ(ProgressBytes(), saved);
}

// The game's own values make a plain 200-byte file, entry 0 first.
TEST_F(StartupTest, ProgressFileIsTheRecordBytes) {
  fixture::WorkFolder folder({"save"});
  game.progress[1] = 3;
  game.progress[2] = 1;
  SaveProgress();
  std::vector<unsigned char> want(200, 0);
  want[4] = 3;
  want[8] = 1;
  EXPECT_EQ(ReadBytes("save/save.dat"), want);
}

TEST_F(StartupTest, ShortProgressFileFillsWhatItCovers) {
  fixture::WorkFolder folder({"save", "stage"});
  WriteBytes("save/save.dat", {0, 0, 0, 0, 4, 0, 0, 0, 2});
  LoadStartupSettings();
  EXPECT_EQ(game.progress[1], 4);
  EXPECT_EQ(game.progress[2], 2);
  for (int e = 3; e < kProgressEntries; ++e) EXPECT_EQ(game.progress[e], 0) << e;
  EXPECT_EQ(ReadBytes("save/save.dat").size(), 9u);  // read, not rewritten
}

// A progress file from elsewhere may hold any number; the title must never offer a stage below 1.
TEST_F(StartupTest, ClearedStagesAreBroughtIntoTheTitlesRange) {
  struct Case {
    int stored, read;
  };
  const Case cases[] = {{-5, 0}, {-2147483647 - 1, 0}, {0, 0}, {3, 3}, {4, 4}, {15, 15}, {16, 14}, {2147483647, 14}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    fixture::WorkFolder folder({"save", "stage"});
    ResetGameState();
    int32_t entries[kProgressEntries] = {};
    entries[1] = c.stored;
    entries[2] = c.stored;
    entries[7] = c.stored;  // entries nothing reads stay as they were
    WriteBytes("save/save.dat", fixture::TextModeBytes(entries, sizeof entries));
    LoadStartupSettings();
    EXPECT_EQ(game.progress[1], c.read);
    EXPECT_EQ(game.progress[2], c.read);
    EXPECT_EQ(game.progress[7], c.stored);
  }
}

// Saving makes the missing folder; where no file can be made the progress stays in memory only.
TEST_F(StartupTest, SaveProgressMakesTheFolderOrSkipsQuietly) {
  fixture::WorkFolder folder;
  game.progress[1] = 2;
  SaveProgress();
  EXPECT_EQ(ReadBytes("save/save.dat").size(), 200u);

  std::filesystem::remove_all("save");
  WriteBytes("save", {1});  // a file where the folder should be
  SaveProgress();
  EXPECT_EQ(ReadBytes("save"), std::vector<unsigned char>{1});
  EXPECT_EQ(game.progress[1], 2);
}

TEST_F(StartupTest, FontsTablesAndStageOneAreReady) {
  fixture::WorkFolder folder({"save", "stage"});
  StageRecord stored{};
  stored.block[3][4] = StageCell{1, 0, 2};
  stored.trailer = 0x1A0A;
  WriteBytes("stage/stage1.dat", fixture::TextModeBytes(&stored, sizeof stored));
  LoadStartupSettings();
  CaptureDrawCalls(true);
  const std::pair<int, int> sizes[] = {{kFont32, 32}, {kFont24, 24}, {kFont40, 40}, {kFont16, 16}};
  for (auto [slot, size] : sizes) {
    ASSERT_GT(game.fonts[slot], 0) << slot;
    DrawTextWithFont(0, 0, "あ", 0, game.fonts[slot]);
    EXPECT_EQ(CapturedDrawCalls().back().fontSize, size) << slot;
  }
  CaptureDrawCalls(false);
  EXPECT_EQ(game.fonts[3], 0);
  EXPECT_EQ(game.fonts[4], 0);
  EXPECT_EQ(game.stageScreens[15][3], 35);
  EXPECT_EQ(game.blockTypes[1].hitBottom, 24);
  EXPECT_EQ(game.stages[0].block[3][4].lift, 2);
  EXPECT_EQ(game.stages[0].trailer, 0x1A0A);
}

}  // namespace
