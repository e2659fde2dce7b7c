// The editor's palette: the 22 entries filled at start-up, their screen layout and the cursor over them.
#include "editor/Palette.h"

#include <cstdio>
#include <iterator>

#include "assets/Assets.h"
#include "editor/EditorInput.h"

namespace {

// Where an entry's picture comes from: a block code's picture, a blockImages slot or a spriteCells row.
enum class IconSource { None, BlockCode, BlockImage, Sprite };

// The meaning of index depends on source: a block code, a slot of game.blockImages or a sprite
// row; for None it is not read.
struct IconRef {
  IconSource source;
  int index;
};

// The rows of kEntries fill these fields by position, so a field added or moved here shifts the
// values after it in every row. The pair row and entry, not the place in the list, decides which
// cell of game.palette is filled.
struct EntryValues {
  int row, entry;
  const char* label;
  int placeKind, code, subcode;
  uint8_t paramFlag, unique;
  // The picture is chosen apart from the code that is placed: the ladder places code 11 but shows
  // the picture of block code 9.
  IconRef icon, icon2;
  int iconDx, iconDy;
};

constexpr IconRef kNoIcon{IconSource::None, 0};
constexpr IconRef BlockCode(int code) { return {IconSource::BlockCode, code}; }
constexpr IconRef BlockImage(int slot) { return {IconSource::BlockImage, slot}; }
constexpr IconRef Sprite(int row) { return {IconSource::Sprite, row}; }

// Walkers and other characters stand 12 pixels higher under the cell cursor than blocks.
constexpr int kCharaRaise = -12;

// Entries can share label and code and still differ: the first two of row 4 are told apart by
// paramFlag alone.
constexpr EntryValues kEntries[] = {
    {0, 0, "ゴールブロック", 0, 0, 0, 0, 1, BlockCode(0), kNoIcon, 0, 0},
    {0, 1, "普通のブロック", 0, 1, 0, 0, 0, BlockCode(1), kNoIcon, 0, 0},
    {0, 2, "めり込めないブロック", 0, 2, 0, 0, 0, BlockCode(2), kNoIcon, 0, 0},
    {1, 0, "はしご", 1, 11, 0, 0, 0, BlockCode(9), kNoIcon, 0, 0},
    {1, 1, "ブロックとはしご", 4, 1, 9, 0, 0, BlockCode(1), BlockCode(9), 0, 0},
    {1, 2, "爆弾　動かない", 2, 2, 0, 0, 0, BlockImage(2), kNoIcon, 0, kCharaRaise},
    {1, 3, "かえで初期配置位置", 2, 0, 0, 1, 1, Sprite(0), kNoIcon, 0, kCharaRaise},
    {2, 0, "ぽてぽて 初めに上に動く", 2, 3, 0, 1, 0, Sprite(3), kNoIcon, 0, kCharaRaise},
    {2, 1, "ぽてぽて 初めに下に動く", 2, 3, 1, 1, 0, Sprite(3), kNoIcon, 0, kCharaRaise},
    {2, 2, "ぽてぽて 初めに右に動く", 2, 3, 2, 1, 0, Sprite(3), kNoIcon, 0, kCharaRaise},
    {2, 3, "ぽてぽて　初めに左に動く", 2, 3, 3, 1, 0, Sprite(3), kNoIcon, 0, kCharaRaise},
    {3, 0, "もぐらさんを発生させる", 3, 33, 0, 0, 1, BlockCode(33), kNoIcon, 0, 0},
    {3, 1, "もぐらさんを発生させる", 3, 33, 0, 0, 1, BlockCode(33), kNoIcon, 0, 0},
    {4, 0, "もぐらさん", 2, 1, 0, 1, 0, Sprite(1), kNoIcon, 0, kCharaRaise},
    {4, 1, "もぐらさん", 2, 1, 0, 0, 0, Sprite(1), kNoIcon, 0, kCharaRaise},
    {4, 2, "ろろ　ビームを放つ", 2, 4, 0, 0, 0, Sprite(4), kNoIcon, 0, kCharaRaise},
    {5, 0, "ぽてぽてが矢印方向に移動", 0, 5, 0, 0, 0, BlockCode(5), kNoIcon, 0, 0},
    {5, 1, "ぽてぽてが矢印方向に移動", 0, 6, 0, 0, 0, BlockCode(6), kNoIcon, 0, 0},
    {5, 2, "ぽてぽてが矢印方向に移動", 0, 7, 0, 0, 0, BlockCode(7), kNoIcon, 0, 0},
    {5, 3, "ぽてぽてが矢印方向に移動", 0, 8, 0, 0, 0, BlockCode(8), kNoIcon, 0, 0},
    {6, 0, "ねね　おんぶモード", 2, 6, 0, 0, 0, Sprite(6), kNoIcon, 0, 0},
    {6, 1, "ゴールキャラ", 2, 7, 0, 0, 0, Sprite(31), kNoIcon, 0, 0},
};

// Must agree with the entries listed per row in kEntries, since the cursor's range comes from
// here: row 3 has entries 0 and 1, so its width is 2.
constexpr int kRowWidths[kPaletteRows] = {3, 4, 4, 2, 3, 4, 2};
constexpr double kColumnX[] = {520, 550, 580, 610};
constexpr double kRowY[kPaletteRows] = {24, 64, 104, 194, 280, 320, 360};

int IconHandle(IconRef icon) {
  switch (icon.source) {
    case IconSource::BlockCode: return BlockTypeImage(icon.index);
    case IconSource::BlockImage: return game.blockImages[icon.index];
    case IconSource::Sprite: return SpriteImage(icon.index);
    case IconSource::None: break;
  }
  // Reached for None, so an entry with a single picture gets icon2 = 0.
  return 0;
}

}  // namespace

// Picture handles are copied at this moment, so game.blockImages must be filled before this runs.
// Column x positions go to paletteLayout[0], row y positions to paletteLayout[1].
void FillPaletteTables() {
  for (int i = 0; i < static_cast<int>(std::size(kColumnX)); ++i) game.paletteLayout[0][i] = kColumnX[i];
  for (int i = 0; i < kPaletteRows; ++i) game.paletteLayout[1][i] = kRowY[i];

  for (const EntryValues& v : kEntries) {
    PaletteEntry& e = game.palette[v.row][v.entry];
    e.icon = IconHandle(v.icon);
    e.icon2 = IconHandle(v.icon2);
    e.iconDx = v.iconDx;
    e.iconDy = v.iconDy;
    e.placeKind = v.placeKind;
    e.paramFlag = v.paramFlag;
    e.code = v.code;
    e.subcode = v.subcode;
    e.unique = v.unique;
    // A label longer than the field is cut to fit and still ends in a zero byte.
    std::snprintf(e.label, sizeof e.label, "%s", v.label);
  }
}

int PaletteRowWidth(int row) {
  if (row < 0 || row >= kPaletteRows) return 0;
  return kRowWidths[row];
}

// Up wins when both Up and Down are pressed, and Left wins over Right.
void MovePaletteCursor() {
  GridCursor& cursor = game.paletteCursor;
  bool rowMoved = false;
  if (NewlyPressed(Up)) {
    cursor.row = WrapStep(cursor.row, -1, kPaletteRows);
    rowMoved = true;
  } else if (NewlyPressed(Down)) {
    cursor.row = WrapStep(cursor.row, +1, kPaletteRows);
    rowMoved = true;
  }
  // Rows differ in width: from column 3 of row 2, Down leads to row 3 with two entries, so the
  // column returns to 0.
  if (rowMoved && cursor.column >= PaletteRowWidth(cursor.row)) cursor.column = 0;

  // Read after the row step, so a sideways press in the same frame moves within the new row.
  const int width = PaletteRowWidth(cursor.row);
  if (NewlyPressed(Left)) {
    cursor.column = WrapStep(cursor.column, -1, width);
  } else if (NewlyPressed(Right)) {
    cursor.column = WrapStep(cursor.column, +1, width);
  }
}

const PaletteEntry& ChosenPaletteEntry() {
  const GridCursor& cursor = game.paletteCursor;
  // A row outside the palette has width 0, so this one test catches bad rows as well as bad
  // columns before the array is indexed.
  if (cursor.column < 0 || cursor.column >= PaletteRowWidth(cursor.row)) return game.palette[0][0];
  return game.palette[cursor.row][cursor.column];
}
