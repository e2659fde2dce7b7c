// The asset tables: which file and cell every slot holds, missing files, sounds, colours and names.
#include "assets/Assets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "assets/FixtureFiles.h"
#include "platform/audio/Sound.h"
#include "platform/system/Clock.h"
#include "platform/video/DrawLog.h"
#include "platform/video/Graphics.h"
#include "state/GameState.h"

namespace {

// The file and cell behind a handle, found by drawing it once ("" for a handle without a picture).
std::pair<std::string, int> Describe(int handle) {
  // Clearing first makes the last captured call the one drawn here. Capturing must be on, which
  // SetUp sees to. The result copies the file name and cell, so it stays valid when the next call
  // clears the list that call refers to.
  ClearCapturedDrawCalls();
  DrawImageRotated(0, 0, 1.0, 0, handle, 0, 0);
  const DrawCall& call = CapturedDrawCalls().back();
  return {call.image, call.cell};
}

// What one row of game.spriteCells should hold: cells 0 to cells - 1 cut from file in order, and 0
// in the rest of the row.
struct SheetCase {
  int row;
  const char* file;
  int cells;
};

// Rows not listed, such as 5, 7 to 9 and 26 to 29, are expected to stay 0. Some rows share a file
// on purpose: 10 and 11, 30 and 31, and 0 and 46. Rows 30 to 45 follow the same order of
// characters as rows 10 to 25, so row r there matches row r - 20.
const SheetCase kSheets[] = {
    {0, "image/GAZOU/chara/KAEDEdot.bmp", 6},
    {1, "image/GAZOU/MOGURADOT.bmp", 5},
    {2, "image/GAZOU/BOMB.bmp", 1},
    {3, "image/GAZOU/POTEPOTE.bmp", 1},
    {4, "image/GAZOU/RORODOT.bmp", 5},
    {6, "image/GAZOU/NENEdot.bmp", 5},
    {10, "image/GAZOU/chara/KAEDE_SENPAI.bmp", 5},
    {11, "image/GAZOU/chara/KAEDE_SENPAI.bmp", 5},
    {12, "image/GAZOU/chara/KAEDE_WAKABA.bmp", 5},
    {13, "image/GAZOU/chara/KAEDE_SUMIRE.bmp", 5},
    {14, "image/GAZOU/chara/KAEDE_HINATA.bmp", 5},
    {15, "image/GAZOU/chara/KAEDE_KASUMI.bmp", 5},
    {16, "image/GAZOU/chara/KAEDE_TOMOE.bmp", 5},
    {17, "image/GAZOU/chara/KAEDE_RURURU.bmp", 5},
    {18, "image/GAZOU/chara/KAEDE_SHIZUKU.bmp", 5},
    {19, "image/GAZOU/chara/KAEDE_NAGISA.bmp", 5},
    {20, "image/GAZOU/chara/KAEDE_CHIERI.bmp", 5},
    {21, "image/GAZOU/chara/KAEDE_MIRUKI.bmp", 5},
    {22, "image/GAZOU/chara/KAEDE_IBUKI.bmp", 5},
    {23, "image/GAZOU/chara/KAEDE_SAYAKA.bmp", 5},
    {24, "image/GAZOU/chara/KAEDE_YURA.bmp", 5},
    {25, "image/GAZOU/chara/KAEDE_FUMIKO.bmp", 5},
    {30, "image/GAZOU/mini/PAISEN.bmp", 1},
    {31, "image/GAZOU/mini/PAISEN.bmp", 1},
    {32, "image/GAZOU/mini/SAKURA.bmp", 1},
    {33, "image/GAZOU/mini/SUMIRE.bmp", 1},
    {34, "image/GAZOU/mini/HINATA.bmp", 1},
    {35, "image/GAZOU/mini/KASUMI.bmp", 1},
    {36, "image/GAZOU/mini/TOMOE.bmp", 1},
    {37, "image/GAZOU/mini/RURURU.bmp", 1},
    {38, "image/GAZOU/mini/SHIZUKU.bmp", 1},
    {39, "image/GAZOU/mini/NAGISA.bmp", 1},
    {40, "image/GAZOU/mini/CHIERI.bmp", 1},
    {41, "image/GAZOU/mini/MIRUKI.bmp", 1},
    {42, "image/GAZOU/mini/IBUKI.bmp", 1},
    {43, "image/GAZOU/mini/SAYAKA.bmp", 1},
    {44, "image/GAZOU/mini/YURA.bmp", 1},
    {45, "image/GAZOU/mini/FUMIKO.bmp", 1},
    {46, "image/GAZOU/chara/KAEDEdot.bmp", 6},
};

// Pairs of slot and file. The numbers have gaps (3, 4, 16 to 21 and 23), and the tests expect 0 in
// those slots.
const std::pair<int, const char*> kBlockImages[] = {
    {0, "image/GAZOU/block02.bmp"},         {1, "image/GAZOU/block01.bmp"},      {2, "image/GAZOU/BOMB.bmp"},
    {5, "image/GAZOU/blockU.bmp"},          {6, "image/GAZOU/blockD.bmp"},       {7, "image/GAZOU/blockR.bmp"},
    {8, "image/GAZOU/blockL.bmp"},          {9, "image/GAZOU/hashigo01.bmp"},    {10, "image/GAZOU/BIGMOGURASAN01.bmp"},
    {11, "image/GAZOU/BIGMOGURASAN02.bmp"}, {12, "image/GAZOU/sentaku.bmp"},     {13, "image/GAZOU/sentakuTyu.bmp"},
    {14, "image/GAZOU/sentaku2.bmp"},       {15, "image/GAZOU/BEAM_B.bmp"},      {22, "image/GAZOU/DEMO_BG.bmp"},
    {24, "image/GAZOU/HUKIDASHI_L.bmp"},    {25, "image/GAZOU/HUKIDASHI_R.bmp"},
};

// Gives null for a row without a sheet, which callers take to mean that all its cells stay 0. They
// have to test for it before reading cells.
const SheetCase* FindSheet(int row) {
  for (const SheetCase& sheet : kSheets) {
    if (sheet.row == row) return &sheet;
  }
  return nullptr;
}

// Null marks a slot that no file belongs to, so the tests use the result both as the expected name
// and as a yes or no.
const char* FindBlockImage(int slot) {
  for (const auto& [s, file] : kBlockImages) {
    if (s == slot) return file;
  }
  return nullptr;
}

class AssetTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests expect 0 in slots that loading doesn't touch, so values from an earlier test have
    // to be gone first.
    ResetGameState();
    CaptureDrawCalls(true);
  }
  // Capturing is switched outside the fixture object, so it would otherwise stay on for later
  // tests.
  void TearDown() override { CaptureDrawCalls(false); }
  HeadlessKit kit_;
};

TEST_F(AssetTablesTest, EverySheetRowHoldsItsFileCutInOrder) {
  // Made before the pictures, because they are written and loaded by relative paths, and kept in
  // scope until the test ends.
  fixture::WorkFolder folder;
  fixture::WriteGamePictures();
  LoadAssets();
  for (int row = 0; row < kSpriteRows; ++row) {
    SCOPED_TRACE(row);
    const SheetCase* sheet = FindSheet(row);
    for (int c = 0; c < kSpriteCellsPerRow; ++c) {
      // The null test has to come first. In row 0, cells 0 to 5 should come from the sheet and the
      // cells after them should be 0.
      if (sheet != nullptr && c < sheet->cells) {
        // Comparing the cell number along with the file catches a sheet that is cut in the wrong
        // order, not just a wrong picture.
        EXPECT_EQ(Describe(game.spriteCells[row][c]), std::make_pair(std::string(sheet->file), c)) << c;
      } else {
        EXPECT_EQ(game.spriteCells[row][c], 0) << c;
      }
    }
  }
  // All beam cells come from a single picture, so only the cell number tells them apart.
  for (int c = 0; c < kBeamCellCount; ++c) {
    EXPECT_EQ(Describe(game.beamCells[c]), std::make_pair(std::string("image/GAZOU/BEAM_A.bmp"), c));
  }
}

TEST_F(AssetTablesTest, EveryBlockImageSlotHoldsItsFile) {
  fixture::WorkFolder folder;
  fixture::WriteGamePictures();
  LoadAssets();
  for (int slot = 0; slot < kBlockImageSlots; ++slot) {
    SCOPED_TRACE(slot);
    if (const char* file = FindBlockImage(slot)) {
      // Only the file is compared here; the cell number is left out.
      EXPECT_EQ(Describe(game.blockImages[slot]).first, file);
    } else {
      EXPECT_EQ(game.blockImages[slot], 0);
    }
  }
}

// A data folder with the bomb's picture but not the walker's own: the walker wears the bomb's picture rather than
// none, and nothing is reported, since such a folder is whole.
TEST_F(AssetTablesTest, WalkerWithoutItsOwnPictureWearsTheBombs) {
  fixture::WorkFolder folder;
  fixture::WriteGamePictures();
  // Removed after the full set is written and before loading, so this is the only picture that is
  // missing.
  std::filesystem::remove("image/GAZOU/POTEPOTE.bmp");
  LoadAssets();
  EXPECT_EQ(Describe(game.spriteCells[3][0]), std::make_pair(std::string("image/GAZOU/BOMB.bmp"), 0));
  const std::vector<unsigned char> log = ReadBytes("Log.txt");
  // Only this name is looked for, so other entries in the log don't fail the test.
  EXPECT_EQ(std::string(log.begin(), log.end()).find("POTEPOTE"), std::string::npos) << "nothing is missing";
}

// With no files at all every slot a row names holds -1 and draws nothing; the others stay 0.
TEST_F(AssetTablesTest, MissingFilesLeaveMinusOne) {
  fixture::WorkFolder folder;
  LoadAssets();
  for (int slot = 0; slot < kBlockImageSlots; ++slot) {
    // Tells a failed load from a slot without a file: slot 5 has a file and becomes -1, while slot
    // 3 has none and stays 0.
    EXPECT_EQ(game.blockImages[slot], FindBlockImage(slot) ? -1 : 0) << slot;
  }
  for (int row = 0; row < kSpriteRows; ++row) {
    const SheetCase* sheet = FindSheet(row);
    for (int c = 0; c < kSpriteCellsPerRow; ++c) {
      EXPECT_EQ(game.spriteCells[row][c], sheet && c < sheet->cells ? -1 : 0) << row << " " << c;
    }
  }
  for (int c = 0; c < kBeamCellCount; ++c) EXPECT_EQ(game.beamCells[c], -1);
  for (int s = 0; s < kSoundCount; ++s) EXPECT_EQ(game.sounds[s], -1);
  ClearCapturedDrawCalls();
  // Slot 1 holds -1 here. Drawing it still records a call, but with an empty file name, and the
  // pixel at that position stays black.
  DrawImageRotated(320, 240, 1.0, 0, game.blockImages[1], 0, 0);
  EXPECT_EQ(CapturedDrawCalls().back().image, "");
  EXPECT_EQ(ReadPixel(320, 240), 0x000000u);
}

// Pictures are loaded after the transparent colour is set, so its pixels are left out when drawn.
TEST_F(AssetTablesTest, TransparentColourIsLeftOut) {
  fixture::WorkFolder folder;
  fixture::WriteBmp("image/GAZOU/block01.bmp", 32, 32, 0x8080FF);
  // Differs from the other picture by one step of blue, which shows that only the exact colour is
  // left out and not its neighbours.
  fixture::WriteBmp("image/GAZOU/block02.bmp", 32, 32, 0x8080FE);
  LoadAssets();
  DrawImageRotated(100, 100, 1.0, 0, game.blockImages[1], 1, 0);
  DrawImageRotated(200, 100, 1.0, 0, game.blockImages[0], 1, 0);
  // The same picture as in the first draw, but with the transparency argument 0: its pixels
  // appear, so the colour is skipped when drawing and not lost when loading.
  DrawImageRotated(300, 100, 1.0, 0, game.blockImages[1], 0, 0);
  EXPECT_EQ(ReadPixel(100, 100), 0x000000u);
  EXPECT_EQ(ReadPixel(200, 100), 0x8080FEu);
  EXPECT_EQ(ReadPixel(300, 100), 0x8080FFu);
}

// Each slot gets its own file: slot s is made (s + 1) x 100 ms long, so the order shows in when
// each one-shot play ends on the kit's clock. The missing file leaves its slot -1.
TEST_F(AssetTablesTest, SoundsLoadIntoTheirSlots) {
  fixture::WorkFolder folder({"sound"});
  const char* files[kSoundCount] = {"sound/jump.mp3", "sound/poka.mp3", "sound/stage.mp3", "sound/demo.mp3",
                                    "sound/title.mp3"};
  for (int s = 0; s < kSoundCount; ++s) {
    // The bytes are WAV although the names end in .mp3, so loading can't depend on the extension.
    // The conversation's file is left out to test the missing case.
    if (s != kSoundConversation) WriteBytes(files[s], fixture::SilentWav(100u * (s + 1)));
  }
  LoadAssets();
  EXPECT_EQ(game.sounds[kSoundConversation], -1);
  for (int s = 0; s < kSoundCount; ++s) {
    // The kit's clock isn't moved between these calls, so all sounds start at the same moment and
    // their ends lie 100 ms apart.
    if (s != kSoundConversation) PlaySoundHandle(game.sounds[s], kPlayOnce);
  }
  for (int s = 0; s < kSoundCount; ++s) {
    if (s == kSoundConversation) continue;
    SCOPED_TRACE(s);
    // On entry the clock stands at s x 100 ms. Slot 1 lasts 200 ms: at 100 it still plays, and
    // after the sleep, at 200, it has ended. A sound loaded into the wrong slot would fail one of
    // the two checks.
    EXPECT_EQ(IsSoundPlaying(game.sounds[s]), 1);
    SleepMs(100);
    EXPECT_EQ(IsSoundPlaying(game.sounds[s]), 0);
    // Lets the missing slot's 100 ms pass as well. If that slot were 3, slot 2 would end at 300
    // and slot 4 at 500; without this step slot 4 would be checked for its end at 400, while it
    // still plays.
    if (s + 1 == kSoundConversation) SleepMs(100);
  }
}

TEST_F(AssetTablesTest, ColoursAndSpeakerNames) {
  // The folder is left empty, so the test also shows that colours and names are set when no
  // picture or sound can be loaded.
  fixture::WorkFolder folder;
  LoadAssets();
  // Position is the colour's index: 0 is white, 1 black, 2 red, and so on up to grey at 8.
  const unsigned int colours[kColourCount] = {0xFFFFFF, 0x000000, 0xFF0000, 0x00FF00, 0x0000FF,
                                              0xFFFF00, 0x00FFFF, 0xFF00FF, 0x808080};
  for (int c = 0; c < kColourCount; ++c) EXPECT_EQ(game.colours[c], colours[c]) << c;
  // Index 0 is the empty name, so the characters start at 1 and かえで is 16.
  const char* names[kSpeakerCount] = {"",       "ネコセンパイ", "さくら",   "すみれ", "ひなた", "かすみ",
                                      "ともえ", "るるる",       "しずく",   "なぎさ", "ちえり", "ミルキー",
                                      "いぶき", "さやか",       "ゆらさん", "ふみこ", "かえで"};
  // Compares the characters, since equal names needn't share one address.
  for (int s = 0; s < kSpeakerCount; ++s) EXPECT_STREQ(game.speakerNames[s], names[s]) << s;
}

}  // namespace
