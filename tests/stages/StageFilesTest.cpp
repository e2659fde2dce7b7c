// Stage files byte for byte, the start-up and story loads, and the stage tables and cell rules.
#include "stages/StageFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "assets/FixtureFiles.h"
#include "state/GameState.h"

namespace {

constexpr size_t kRecordBytes = sizeof(StageRecord);

// A record whose every layer holds a recognisable pattern of the values the editor writes.
StageRecord PatternRecord(int seed) {
  StageRecord r{};
  for (int col = 0; col < kStageColumns; ++col) {
    for (int row = 0; row < kStageRows; ++row) {
      r.hosei[col][row] = StageCell{(col + row + seed) % 3 == 0 ? 1 : -1, 0, 0};
      r.block[col][row] = StageCell{(col * row + seed) % 4 - 1, 0, (col + seed) % 8};
      r.chara[col][row] = StageCell{(row + seed) % 9 - 1, col % 4, row % 8};
    }
  }
  return r;
}

std::vector<unsigned char> RecordBytes(const StageRecord& r) {
  const auto* p = reinterpret_cast<const unsigned char*>(&r);
  return std::vector<unsigned char>(p, p + kRecordBytes);
}

class StageFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    FillStageTables();
    FillBlockTypes();
  }
};

// Round trips through an edit slot keep every byte, also 0x0A, 0x0D and 0x1A in the trailer and
// in a stray param, and the file holds the text-mode image of the record.
TEST_F(StageFilesTest, EditSlotRoundTripIsByteExact) {
  struct Case {
    const char* name;
    uint32_t trailer;
    int32_t strayParam;
  };
  const Case cases[] = {
      {"plain", 0, 2},
      {"trailer with 0x0A and 0x1A", 0x0A1A0D0Au, 3},
      {"trailer of line feeds", 0x0A0A0A0Au, 0},
      {"param 10 and 26", 0x1A000000u, 0x1A0A},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fixture::WorkFolder folder({"stage"});
    StageRecord written = PatternRecord(7);
    std::memcpy(&written.trailer, &c.trailer, 4);
    written.chara[4][5].param = c.strayParam;
    game.stages[0] = written;

    WriteEditSlot(3);
    EXPECT_EQ(ReadBytes("stage/edit3.dat"), fixture::TextModeBytes(&written, kRecordBytes));

    game.stages[0] = PatternRecord(1);
    ASSERT_TRUE(ReadEditSlot(3));
    EXPECT_EQ(RecordBytes(game.stages[0]), RecordBytes(written));
  }
}

// The editor's own values never make a 0x0A, so its files are exactly one record long.
TEST_F(StageFilesTest, EditorValuesMakeAPlainRecordImage) {
  fixture::WorkFolder folder({"stage"});
  game.stages[0] = PatternRecord(2);
  WriteEditSlot(20);
  EXPECT_EQ(ReadBytes("stage/edit20.dat").size(), kRecordBytes);
}

// A lone 0x0A or 0x0D in a file is data, and only the pair 0x0D 0x0A shrinks to one byte.
TEST_F(StageFilesTest, ReaderUndoesOnlyTheLineEndPair) {
  fixture::WorkFolder folder({"stage"});
  std::vector<unsigned char> file(kRecordBytes + 1, 0);
  file[0] = 0x0A;  // lone line feed
  file[1] = 0x0D;  // lone carriage return
  file[5] = 0x0D;  // pair at record bytes 4-5 ...
  file[6] = 0x0A;  // ... gives the single byte 0x0A at record byte 5
  file[7] = 0x1A;  // end-of-file mark of old systems is plain data
  WriteBytes("stage/edit1.dat", file);

  ASSERT_TRUE(ReadEditSlot(1));
  const std::vector<unsigned char> got = RecordBytes(game.stages[0]);
  EXPECT_EQ(got[0], 0x0A);
  EXPECT_EQ(got[1], 0x0D);
  EXPECT_EQ(got[5], 0x0A);
  EXPECT_EQ(got[6], 0x1A);
  EXPECT_EQ(got[7], 0x00);
}

// A file shorter than a record leaves the rest zero, not the bytes of the file read before it.
TEST_F(StageFilesTest, ShortFileLeavesTheRestZero) {
  fixture::WorkFolder folder({"stage"});
  std::vector<unsigned char> full(kRecordBytes, 0x33);
  WriteBytes("stage/edit1.dat", full);
  WriteBytes("stage/edit2.dat", std::vector<unsigned char>(100, 0x44));
  WriteBytes("stage/stage5.dat", full);
  WriteBytes("stage/stage6.dat", std::vector<unsigned char>(10, 0x55));

  ASSERT_TRUE(ReadEditSlot(1));
  ASSERT_TRUE(ReadEditSlot(2));
  std::vector<unsigned char> expected(kRecordBytes, 0);
  std::fill(expected.begin(), expected.begin() + 100, 0x44);
  EXPECT_EQ(RecordBytes(game.stages[0]), expected);

  LoadStoryStages();
  std::fill(expected.begin(), expected.end(), 0);
  std::fill(expected.begin(), expected.begin() + 10, 0x55);
  EXPECT_EQ(RecordBytes(game.stages[6]), expected);
}

// Reading a missing or out-of-range slot reports false and leaves record 0 alone.
TEST_F(StageFilesTest, MissingEditSlotChangesNothing) {
  fixture::WorkFolder folder({"stage"});
  game.stages[0] = PatternRecord(4);
  for (int slot : {5, 0, 21, -1}) {
    SCOPED_TRACE(slot);
    EXPECT_FALSE(ReadEditSlot(slot));
    EXPECT_EQ(RecordBytes(game.stages[0]), RecordBytes(PatternRecord(4)));
  }
}

TEST_F(StageFilesTest, EditSlotProbeSeesWhichFilesExist) {
  fixture::WorkFolder folder({"stage"});
  WriteBytes("stage/edit2.dat", {1});
  WriteBytes("stage/edit20.dat", {});
  game.editSlotExists[7] = true;  // left from an earlier visit; the file is gone now
  EditSlotProbe();
  for (int slot = 1; slot <= kEditSlots; ++slot) {
    EXPECT_EQ(game.editSlotExists[slot], slot == 2 || slot == 20) << slot;
  }
}

TEST_F(StageFilesTest, EditFileNameNumbersTheSlot) {
  char name[30];
  EditFileName(17, name, sizeof name);
  EXPECT_STREQ(name, "stage/edit17.dat");
}

// The stage folder is made when it is missing, so a save never disappears silently.
TEST_F(StageFilesTest, WritingMakesTheMissingStageFolder) {
  fixture::WorkFolder folder;
  game.stages[0] = PatternRecord(3);
  WriteEditSlot(4);
  EXPECT_EQ(ReadBytes("stage/edit4.dat").size(), kRecordBytes);
}

// A missing story file keeps what its record held from the previous game; present files replace theirs.
TEST_F(StageFilesTest, StoryLoadKeepsRecordsOfMissingFiles) {
  fixture::WorkFolder folder({"stage"});
  const StageRecord first = PatternRecord(1);
  const StageRecord second = PatternRecord(2);
  for (int n : {0, 7, 39}) WriteBytes("stage/stage" + std::to_string(n) + ".dat", RecordBytes(first));
  WriteBytes("stage/stage40.dat", RecordBytes(first));  // not a story file
  LoadStoryStages();
  EXPECT_EQ(RecordBytes(game.stages[7]), RecordBytes(first));
  EXPECT_EQ(RecordBytes(game.stages[39]), RecordBytes(first));
  EXPECT_EQ(RecordBytes(game.stages[40]), RecordBytes(StageRecord{}));

  std::filesystem::remove("stage/stage7.dat");
  WriteBytes("stage/stage0.dat", RecordBytes(second));
  LoadStoryStages();
  EXPECT_EQ(RecordBytes(game.stages[7]), RecordBytes(first));
  EXPECT_EQ(RecordBytes(game.stages[0]), RecordBytes(second));
  EXPECT_EQ(RecordBytes(game.stages[8]), RecordBytes(StageRecord{}));
}

TEST_F(StageFilesTest, StartupStageIsCreatedWhenMissing) {
  for (bool withFolder : {true, false}) {
    SCOPED_TRACE(withFolder);
    fixture::WorkFolder folder = withFolder ? fixture::WorkFolder({"stage"}) : fixture::WorkFolder();
    ResetGameState();
    LoadStartupStage();
    EXPECT_EQ(ReadBytes("stage/stage1.dat"), std::vector<unsigned char>(kRecordBytes, 0));
    EXPECT_EQ(RecordBytes(game.stages[0]), RecordBytes(StageRecord{}));
  }
}

TEST_F(StageFilesTest, StartupStageReadsStageOneIntoRecordZero) {
  fixture::WorkFolder folder({"stage"});
  StageRecord stored = PatternRecord(5);
  stored.trailer = 0x0A;
  WriteBytes("stage/stage1.dat", fixture::TextModeBytes(&stored, kRecordBytes));
  LoadStartupStage();
  EXPECT_EQ(RecordBytes(game.stages[0]), RecordBytes(stored));
  EXPECT_EQ(RecordBytes(game.stages[1]), RecordBytes(StageRecord{}));
}

TEST_F(StageFilesTest, StageTablesGiveEachStageItsRecords) {
  const std::vector<std::vector<int>> expected = {{0},          {1},          {2},          {3},
                                                  {4},          {5, 6},       {7, 8},       {9, 10},
                                                  {11, 12, 13}, {14, 15, 16}, {17, 18, 19}, {20, 21, 22},
                                                  {23, 24, 25}, {26, 27, 28}, {29, 30, 31}, {32, 33, 34, 35}};
  for (int s = 0; s < static_cast<int>(expected.size()); ++s) {
    SCOPED_TRACE(s);
    game.stageNumber = s;
    ASSERT_EQ(StageScreenCount(), static_cast<int>(expected[s].size()));
    for (int p = 0; p < StageScreenCount(); ++p) EXPECT_EQ(StageScreen(p), &game.stages[expected[s][p]]);
    EXPECT_EQ(StageScreen(StageScreenCount()), nullptr);
    EXPECT_EQ(StageScreen(-1), nullptr);
  }
  for (int s = 16; s < kStageNumbers; ++s) {
    EXPECT_EQ(game.stageScreenCount[s], 2);
    EXPECT_EQ(game.stageScreens[s][0], 0);
    EXPECT_EQ(game.stageScreens[s][1], 0);
  }
}

TEST_F(StageFilesTest, StageNumberOutsideTheTableHasNoScreens) {
  for (int s : {-1, kStageNumbers, 1000}) {
    game.stageNumber = s;
    EXPECT_EQ(StageScreenCount(), 0);
    EXPECT_EQ(StageScreen(0), nullptr);
  }
}

TEST_F(StageFilesTest, LiveCellRule) {
  struct Case {
    int hosei;
    bool normal, hard;
  };
  const Case cases[] = {{-1, true, true},   {1, false, true},  {0, false, false}, {9, false, false},
                        {11, false, false}, {2, false, false}, {-2, false, false}};
  for (const Case& c : cases) {
    game.difficulty = 1;
    EXPECT_EQ(IsCellLive(c.hosei), c.normal) << c.hosei;
    game.difficulty = 2;
    EXPECT_EQ(IsCellLive(c.hosei), c.hard) << c.hosei;
  }
}

TEST_F(StageFilesTest, BlockHitRectangles) {
  struct Case {
    const char* name;
    int code, col, row, screen, lift;
    HitRect want;
  };
  const Case cases[] = {
      {"goal block", 0, 2, 3, 0, 0, {64, 96, 96, 128}},
      {"goal block lifted 3 lands 12 above the cell", 0, 2, 3, 0, 3, {64, 96, 84, 116}},
      {"ordinary block leaves out the bottom 8", 1, 0, 0, 0, 0, {0, 32, 0, 24}},
      {"full block on screen 1", 2, 19, 14, 1, 0, {-32, 0, 448, 480}},
      {"arrow centre", 7, 1, 1, 0, 1, {46, 50, 42, 46}},
      {"ladder", 10, 0, 0, 0, 0, {10, 22, 0, 26}},
      {"code without a row is a point", 4, 1, 2, 0, 0, {32, 32, 64, 64}},
      {"code beyond the table is a point", 150, 1, 2, 0, 0, {32, 32, 64, 64}},
      {"negative code is a point", -5, 1, 2, 0, 2, {32, 32, 56, 56}},
      {"lift above 7 from a foreign file counts as 7", 0, 2, 3, 0, 536870911, {64, 96, 68, 100}},
      {"negative lift counts as 0", 0, 2, 3, 0, -2147483647 - 1, {64, 96, 96, 128}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HitRect r = BlockHitRect(c.code, c.col, c.row, c.screen, c.lift);
    EXPECT_EQ(r.left, c.want.left);
    EXPECT_EQ(r.right, c.want.right);
    EXPECT_EQ(r.top, c.want.top);
    EXPECT_EQ(r.bottom, c.want.bottom);
  }
}

}  // namespace
