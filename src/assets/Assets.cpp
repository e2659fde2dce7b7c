// The asset tables: every picture, sprite sheet, sound, colour and speaker name, loaded in the boot frame.
#include "assets/Assets.h"

#include <cstdio>
#include <cstring>

#include "platform/audio/Sound.h"
#include "platform/files/Files.h"
#include "platform/video/Graphics.h"
#include "state/GameState.h"

namespace {

struct ImageRow {
  int slot;
  const char* file;
};

// Single pictures by blockImages slot; slots 3, 4, 16-21 and 23 stay empty.
// clang-format off
constexpr ImageRow kBlockImageRows[] = {
    {0, "image/GAZOU/block02.bmp"},
    {1, "image/GAZOU/block01.bmp"},
    {2, "image/GAZOU/BOMB.bmp"},
    {5, "image/GAZOU/blockU.bmp"},
    {6, "image/GAZOU/blockD.bmp"},
    {7, "image/GAZOU/blockR.bmp"},
    {8, "image/GAZOU/blockL.bmp"},
    {9, "image/GAZOU/hashigo01.bmp"},
    {10, "image/GAZOU/BIGMOGURASAN01.bmp"},
    {11, "image/GAZOU/BIGMOGURASAN02.bmp"},
    {12, "image/GAZOU/sentaku.bmp"},
    {13, "image/GAZOU/sentakuTyu.bmp"},
    {14, "image/GAZOU/sentaku2.bmp"},
    {15, "image/GAZOU/BEAM_B.bmp"},
    {22, "image/GAZOU/DEMO_BG.bmp"},
    {24, "image/GAZOU/HUKIDASHI_L.bmp"},
    {25, "image/GAZOU/HUKIDASHI_R.bmp"},
};
// clang-format on

// A sheet row with count 0 holds the whole file as one picture in cell 0.
constexpr int kWholeImage = 0;

struct SheetRow {
  int row;
  const char* file;
  int count, across, down, width, height;
};

// Sprite sheets by spriteCells row, cut left to right then top to bottom; other rows stay empty.
// Rows 10-25 are the heroine carrying each stage's partner, rows 30-45 the partners alone (and the
// speakers' portraits), row 46 the heroine's portrait.
constexpr SheetRow kSheetRows[] = {
    {0, "image/GAZOU/chara/KAEDEdot.bmp", 6, 1, 6, 20, 30},
    {1, "image/GAZOU/MOGURADOT.bmp", 5, 1, 5, 60, 60},
    {2, "image/GAZOU/BOMB.bmp", kWholeImage, 0, 0, 0, 0},
    // ぽてぽて has a picture of its own, so a walker never looks like the still bomb.
    {3, "image/GAZOU/POTEPOTE.bmp", kWholeImage, 0, 0, 0, 0},
    {4, "image/GAZOU/RORODOT.bmp", 5, 1, 5, 60, 60},
    {6, "image/GAZOU/NENEdot.bmp", 5, 1, 5, 60, 60},
    {10, "image/GAZOU/chara/KAEDE_SENPAI.bmp", 5, 1, 5, 40, 60},
    {11, "image/GAZOU/chara/KAEDE_SENPAI.bmp", 5, 1, 5, 40, 60},
    {12, "image/GAZOU/chara/KAEDE_WAKABA.bmp", 5, 5, 1, 20, 40},
    {13, "image/GAZOU/chara/KAEDE_SUMIRE.bmp", 5, 5, 1, 20, 40},
    {14, "image/GAZOU/chara/KAEDE_HINATA.bmp", 5, 5, 1, 20, 40},
    {15, "image/GAZOU/chara/KAEDE_KASUMI.bmp", 5, 5, 1, 20, 40},
    {16, "image/GAZOU/chara/KAEDE_TOMOE.bmp", 5, 5, 1, 20, 40},
    {17, "image/GAZOU/chara/KAEDE_RURURU.bmp", 5, 5, 1, 20, 40},
    {18, "image/GAZOU/chara/KAEDE_SHIZUKU.bmp", 5, 5, 1, 20, 40},
    {19, "image/GAZOU/chara/KAEDE_NAGISA.bmp", 5, 5, 1, 20, 40},
    {20, "image/GAZOU/chara/KAEDE_CHIERI.bmp", 5, 5, 1, 20, 40},
    {21, "image/GAZOU/chara/KAEDE_MIRUKI.bmp", 5, 5, 1, 20, 40},
    {22, "image/GAZOU/chara/KAEDE_IBUKI.bmp", 5, 5, 1, 20, 40},
    {23, "image/GAZOU/chara/KAEDE_SAYAKA.bmp", 5, 5, 1, 20, 40},
    {24, "image/GAZOU/chara/KAEDE_YURA.bmp", 5, 5, 1, 20, 40},
    {25, "image/GAZOU/chara/KAEDE_FUMIKO.bmp", 5, 5, 1, 20, 40},
    {30, "image/GAZOU/mini/PAISEN.bmp", 1, 1, 1, 20, 20},
    {31, "image/GAZOU/mini/PAISEN.bmp", 1, 1, 1, 20, 20},
    {32, "image/GAZOU/mini/SAKURA.bmp", 1, 1, 1, 20, 35},
    {33, "image/GAZOU/mini/SUMIRE.bmp", 1, 1, 1, 20, 35},
    {34, "image/GAZOU/mini/HINATA.bmp", 1, 1, 1, 20, 35},
    {35, "image/GAZOU/mini/KASUMI.bmp", 1, 1, 1, 20, 35},
    {36, "image/GAZOU/mini/TOMOE.bmp", 1, 1, 1, 20, 35},
    {37, "image/GAZOU/mini/RURURU.bmp", 1, 1, 1, 20, 35},
    {38, "image/GAZOU/mini/SHIZUKU.bmp", 1, 1, 1, 20, 35},
    {39, "image/GAZOU/mini/NAGISA.bmp", 1, 1, 1, 20, 35},
    {40, "image/GAZOU/mini/CHIERI.bmp", 1, 1, 1, 20, 35},
    {41, "image/GAZOU/mini/MIRUKI.bmp", 1, 1, 1, 20, 35},
    {42, "image/GAZOU/mini/IBUKI.bmp", 1, 1, 1, 20, 35},
    {43, "image/GAZOU/mini/SAYAKA.bmp", 1, 1, 1, 20, 35},
    {44, "image/GAZOU/mini/YURA.bmp", 1, 1, 1, 20, 35},
    {45, "image/GAZOU/mini/FUMIKO.bmp", 1, 1, 1, 20, 35},
    {46, "image/GAZOU/chara/KAEDEdot.bmp", 6, 1, 6, 20, 30},
};

// Pictures that once were another's: a data folder laid out before ぽてぽて had a picture of its own holds only the
// bomb's, which the walker wore then, and the walker shows that rather than nothing.
struct StandIn {
  const char* file;
  const char* standIn;
};
constexpr StandIn kStandIns[] = {
    {"image/GAZOU/POTEPOTE.bmp", "image/GAZOU/BOMB.bmp"},
};

constexpr SheetRow kBeamSheet = {0, "image/GAZOU/BEAM_A.bmp", kBeamCellCount, 1, 5, 96, 96};

// A sound left at the kit's full volume.
constexpr int kFullVolume = -1;

struct SoundRow {
  const char* file;
  int volume;
};

// By sound slot: jump, poka, stage music, conversation music, title music.
// clang-format off
constexpr SoundRow kSoundRows[kSoundCount] = {
    {"sound/jump.mp3", 96},
    {"sound/poka.mp3", kFullVolume},
    {"sound/stage.mp3", 96},
    {"sound/demo.mp3", 96},
    {"sound/title.mp3", 96},
};
// clang-format on
// Up to three plays of one sound overlap.
constexpr int kSoundBuffers = 3;

struct Rgb {
  int r, g, b;
};

// By colour slot: white, black, red, green, blue, yellow, cyan, magenta, grey.
constexpr Rgb kColourRows[kColourCount] = {
    {255, 255, 255}, {0, 0, 0},     {255, 0, 0},   {0, 255, 0},     {0, 0, 255},
    {255, 255, 0},   {0, 255, 255}, {255, 0, 255}, {128, 128, 128},
};

// Pixels of this colour are the see-through parts of every picture.
constexpr Rgb kTransparent = {128, 128, 255};

// By the speaker number of a conversation line; speaker 0 has no name.
constexpr const char* kSpeakerNameRows[kSpeakerCount] = {
    "",       "ネコセンパイ", "さくら",   "すみれ", "ひなた", "かすみ",   "ともえ", "るるる", "しずく",
    "なぎさ", "ちえり",       "ミルキー", "いぶき", "さやか", "ゆらさん", "ふみこ", "かえで",
};

constexpr bool TablesFitGameState() {
  for (const ImageRow& row : kBlockImageRows) {
    if (row.slot < 0 || row.slot >= kBlockImageSlots) return false;
  }
  for (const SheetRow& sheet : kSheetRows) {
    if (sheet.row < 0 || sheet.row >= kSpriteRows || sheet.count > kSpriteCellsPerRow) return false;
  }
  return kBeamSheet.count <= kBeamCellCount;
}
static_assert(TablesFitGameState());

// A missing file with a stand-in is not a fault: the stand-in is loaded instead (and reported if it fails).
const char* FileToLoad(const char* file) {
  for (const StandIn& row : kStandIns) {
    if (std::strcmp(file, row.file) == 0 && !GameFileExists(file)) return row.standIn;
  }
  return file;
}

void CutSheet(const SheetRow& sheet, int* cells) {
  const char* file = FileToLoad(sheet.file);
  if (sheet.count == kWholeImage) {
    cells[0] = LoadImageFile(file);
    return;
  }
  LoadImageCells(file, sheet.count, sheet.across, sheet.down, sheet.width, sheet.height, cells);
}

}  // namespace

// Called first in the boot row; a file that fails leaves -1 in its slot, which draws and plays nothing.
void LoadAssets() {
  SetTransparentColour(kTransparent.r, kTransparent.g, kTransparent.b);
  for (int s = 0; s < kSpeakerCount; ++s) {
    std::snprintf(game.speakerNames[s], sizeof game.speakerNames[s], "%s", kSpeakerNameRows[s]);
  }
  for (const ImageRow& row : kBlockImageRows) game.blockImages[row.slot] = LoadImageFile(row.file);
  for (const SheetRow& sheet : kSheetRows) CutSheet(sheet, game.spriteCells[sheet.row]);
  CutSheet(kBeamSheet, game.beamCells);
  for (int slot = 0; slot < kSoundCount; ++slot) {
    game.sounds[slot] = LoadSoundFile(kSoundRows[slot].file, kSoundBuffers);
    if (kSoundRows[slot].volume != kFullVolume) SetSoundVolume(kSoundRows[slot].volume, game.sounds[slot]);
  }
  for (int c = 0; c < kColourCount; ++c) {
    game.colours[c] = ColourFromRgb(kColourRows[c].r, kColourRows[c].g, kColourRows[c].b);
  }
}

int BlockTypeImage(int code) {
  if (code < 0 || code >= kBlockTypeCount) return -1;
  const int slot = game.blockTypes[code].image;
  if (slot < 0 || slot >= kBlockImageSlots) return -1;
  return game.blockImages[slot];
}

int SpriteImage(int row) {
  if (row < 0 || row >= kSpriteRows) return -1;
  return game.spriteCells[row][0];
}
