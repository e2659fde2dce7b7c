// The editor palette: the cursor over rows of different widths, and the pictures the entries pick up.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "editor/EditorTestSupport.h"
#include "editor/Palette.h"
#include "stages/StageFiles.h"
#include "state/GameState.h"

namespace {

struct CursorCase {
  const char* name;
  GridCursor from;  // entry, row
  std::initializer_list<ButtonId> pressed;
  GridCursor to;
};

TEST(PaletteCursor, WrapsWithinEachRowsWidth) {
  const CursorCase cases[] = {
      {"start position, Up: row 0 has three entries", {3, 1}, {Up}, {0, 0}},
      {"row 0 entry 0, Left wraps to entry 2", {0, 0}, {Left}, {2, 0}},
      {"row 3 entry 1, Right wraps to entry 0", {1, 3}, {Right}, {0, 3}},
      {"row 0, Up wraps to row 6", {1, 0}, {Up}, {1, 6}},
      {"row 6, Down wraps to row 0", {1, 6}, {Down}, {1, 0}},
      {"row 2 entry 3, Down: row 3 has two entries", {3, 2}, {Down}, {0, 3}},
      {"row 2 entry 2, Up keeps the entry on row 1", {2, 2}, {Up}, {2, 1}},
      {"row 4 entry 2, Right wraps to entry 0", {2, 4}, {Right}, {0, 4}},
      {"row 5 entry 0, Left wraps to entry 3", {0, 5}, {Left}, {3, 5}},
      {"Up and Left together: the row first, then the entry in the new row", {0, 1}, {Up, Left}, {2, 0}},
      {"Up and Down together: only Up", {0, 3}, {Up, Down}, {0, 2}},
      {"Left and Right together: only Left", {1, 1}, {Left, Right}, {0, 1}},
      {"row 1 entry 3, Down then Right in one frame", {3, 1}, {Down, Right}, {0, 2}},
  };
  for (const CursorCase& c : cases) {
    ResetGameState();
    game.paletteCursor = c.from;
    Press(c.pressed);
    MovePaletteCursor();
    EXPECT_EQ(game.paletteCursor.column, c.to.column) << c.name;
    EXPECT_EQ(game.paletteCursor.row, c.to.row) << c.name;
  }
}

TEST(PaletteCursor, HeldButtonsDoNotMove) {
  ResetGameState();
  game.paletteCursor = GridCursor{1, 1};
  for (int b = 0; b < kButtonCount; ++b) game.buttons[0][b] = 2;
  MovePaletteCursor();
  EXPECT_EQ(game.paletteCursor.column, 1);
  EXPECT_EQ(game.paletteCursor.row, 1);
}

// Image slot i holds handle 100 + i, sprite row r handle 1000 + r.
class PaletteTables : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    for (int i = 0; i < kBlockImageSlots; ++i) game.blockImages[i] = 100 + i;
    for (int r = 0; r < kSpriteRows; ++r) game.spriteCells[r][0] = 1000 + r;
    FillBlockTypes();
    FillPaletteTables();
  }
};

// Every used entry has a label and a picture, every unused one stays empty.
TEST_F(PaletteTables, EntriesFillExactlyTheRowWidths) {
  int used = 0;
  for (int r = 0; r < kPaletteRows; ++r) {
    for (int e = 0; e < kPaletteColumns; ++e) {
      const PaletteEntry& entry = game.palette[r][e];
      if (e < PaletteRowWidth(r)) {
        ++used;
        EXPECT_GT(std::strlen(entry.label), 0u) << r << "," << e;
        EXPECT_GT(entry.icon, 0) << r << "," << e;
      } else {
        EXPECT_EQ(entry.label[0], '\0') << r << "," << e;
        EXPECT_EQ(entry.icon, 0) << r << "," << e;
      }
    }
  }
  EXPECT_EQ(used, 22);
}

// Block entries show their code's picture through blockTypes; characters show a sprite row.
TEST_F(PaletteTables, IconsComeFromBlockTypesAndSpriteRows) {
  struct Case {
    int row, entry, icon, icon2;
  };
  const Case cases[] = {
      {0, 0, 100, 0},    // goal block: slot 0
      {1, 0, 109, 0},    // ladder: the ladder picture of code 9
      {1, 1, 101, 109},  // block with a ladder drawn over it
      {1, 3, 1000, 0},   // heroine start
      {3, 0, 110, 0},    // big enemy: code 33 shows slot 10
      {5, 3, 108, 0},    // arrow left
      {6, 1, 1031, 0},   // goal character
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game.palette[c.row][c.entry].icon, c.icon) << c.row << "," << c.entry;
    EXPECT_EQ(game.palette[c.row][c.entry].icon2, c.icon2) << c.row << "," << c.entry;
  }
  EXPECT_STREQ(game.palette[2][3].label, "ぽてぽて　初めに左に動く");
  EXPECT_EQ(game.paletteLayout[0][3], 610);
  EXPECT_EQ(game.paletteLayout[1][3], 194);
}

}  // namespace
