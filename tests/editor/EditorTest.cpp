// The editor's cell work on record 0: placing palette entries, clearing, HARD markers, lifts, the cell cursor.
#include <gtest/gtest.h>

#include <initializer_list>

#include "editor/Editor.h"
#include "editor/EditorSlots.h"
#include "editor/EditorTestSupport.h"
#include "editor/Palette.h"
#include "state/GameState.h"

namespace {

// Palette positions (row, entry) of the entries these tests use.
constexpr GridCursor kGoalBlock{0, 0};
constexpr GridCursor kPlainBlock{1, 0};
constexpr GridCursor kLadder{0, 1};
constexpr GridCursor kBlockAndLadder{1, 1};
constexpr GridCursor kHeroineStart{3, 1};
constexpr GridCursor kWalkerDown{1, 2};
constexpr GridCursor kWalkerLeft{3, 2};
constexpr GridCursor kBigEnemy{0, 3};
constexpr GridCursor kMoleTurned{0, 4};
constexpr GridCursor kMole{1, 4};

class EditorCells : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    FillPaletteTables();
    StartFreshStage();
  }

  // Chooses a palette entry and places it at (column, row).
  static void Place(GridCursor entry, int column, int row) {
    game.paletteCursor = entry;
    game.editCursor = GridCursor{column, row};
    PlaceEntry();
  }

  static StageRecord& Stage() { return game.stages[0]; }

  // How many cells of a layer hold code.
  static int Count(StageCell (&layer)[kStageColumns][kStageRows], int code) {
    int n = 0;
    for (auto& column : layer) {
      for (StageCell& cell : column) n += cell.code == code ? 1 : 0;
    }
    return n;
  }
};

TEST_F(EditorCells, UniqueEntriesPlacedTwiceKeepOnlyTheSecond) {
  struct Case {
    const char* name;
    GridCursor entry;
    bool charaLayer;
    int code;
  };
  const Case cases[] = {
      {"goal block", kGoalBlock, false, 0},
      {"heroine start", kHeroineStart, true, 0},
      {"big enemy (first entry)", kBigEnemy, false, 33},
      {"big enemy (second entry)", GridCursor{1, 3}, false, 33},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartFreshStage();
    Place(c.entry, 2, 3);
    Place(c.entry, 17, 11);
    auto& layer = c.charaLayer ? Stage().chara : Stage().block;
    EXPECT_EQ(Count(layer, c.code), 1);
    EXPECT_EQ(layer[17][11].code, c.code);
    EXPECT_EQ(layer[2][3].code, -1);
  }
}

TEST_F(EditorCells, OrdinaryEntriesPlacedTwiceStayTwice) {
  Place(kPlainBlock, 2, 3);
  Place(kPlainBlock, 4, 3);
  Place(kMole, 6, 3);
  Place(kMole, 8, 3);
  EXPECT_EQ(Count(Stage().block, 1), 2);
  EXPECT_EQ(Count(Stage().chara, 1), 2);
}

TEST_F(EditorCells, BlockReplacesCharacterAndCharacterReplacesBlock) {
  Place(kWalkerDown, 5, 5);
  Place(kPlainBlock, 5, 5);
  EXPECT_EQ(Stage().block[5][5].code, 1);
  EXPECT_EQ(Stage().chara[5][5].code, -1);

  Place(kHeroineStart, 5, 5);
  EXPECT_EQ(Stage().block[5][5].code, -1);
  EXPECT_EQ(Stage().chara[5][5].code, 0);
  EXPECT_EQ(Stage().chara[5][5].param, 1);
}

TEST_F(EditorCells, HeroineStartReplacesWalker) {
  Place(kWalkerLeft, 9, 9);
  Place(kHeroineStart, 9, 9);
  EXPECT_EQ(Stage().chara[9][9].code, 0);
  EXPECT_EQ(Count(Stage().chara, 3), 0);
}

TEST_F(EditorCells, LadderLeavesNoBlockOrCharacter) {
  Place(kPlainBlock, 1, 1);
  Place(kLadder, 1, 1);
  Place(kMole, 2, 1);
  Place(kLadder, 2, 1);
  for (int c : {1, 2}) {
    EXPECT_EQ(Stage().hosei[c][1].code, 11);
    EXPECT_EQ(Stage().block[c][1].code, -1);
    EXPECT_EQ(Stage().chara[c][1].code, -1);
  }
}

TEST_F(EditorCells, BlockAndLadderWritesTwoLayersInOneStep) {
  Place(kBlockAndLadder, 7, 4);
  EXPECT_EQ(Stage().block[7][4].code, 1);
  EXPECT_EQ(Stage().hosei[7][4].code, 9);
  EXPECT_EQ(Stage().chara[7][4].code, -1);
}

TEST_F(EditorCells, CharacterParamsFollowTheEntry) {
  struct Case {
    GridCursor entry;
    int code, param;
  };
  const Case cases[] = {
      {GridCursor{0, 2}, 3, 0}, {kWalkerDown, 3, 1}, {GridCursor{2, 2}, 3, 2}, {kWalkerLeft, 3, 3},
      {kMoleTurned, 1, 1},      {kMole, 1, 0},       {GridCursor{0, 6}, 6, 0}, {GridCursor{1, 6}, 7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "entry " << c.entry.column << "," << c.entry.row);
    Stage().chara[3][3].param = 9;
    Place(c.entry, 3, 3);
    EXPECT_EQ(Stage().chara[3][3].code, c.code);
    EXPECT_EQ(Stage().chara[3][3].param, c.param);
  }
}

TEST_F(EditorCells, PlacingKeepsLiftsAndMarker) {
  Stage().block[4][4].lift = 5;
  Stage().chara[4][4].lift = 2;
  Stage().hosei[4][4].code = 1;
  Place(kPlainBlock, 4, 4);
  EXPECT_EQ(Stage().block[4][4].lift, 5);
  EXPECT_EQ(Stage().chara[4][4].lift, 2);
  EXPECT_EQ(Stage().hosei[4][4].code, 1);
}

TEST_F(EditorCells, ClearCellEmptiesCodesButKeepsLiftAndParam) {
  Place(kBlockAndLadder, 6, 6);
  Stage().block[6][6].lift = 3;
  Stage().chara[6][6].param = 2;
  ClearCell();
  EXPECT_EQ(Stage().block[6][6].code, -1);
  EXPECT_EQ(Stage().hosei[6][6].code, -1);
  EXPECT_EQ(Stage().chara[6][6].code, -1);
  EXPECT_EQ(Stage().block[6][6].lift, 3);
  EXPECT_EQ(Stage().chara[6][6].param, 2);
}

TEST_F(EditorCells, HardMarkerOnLadderBecomesMarkerThenEmpty) {
  Place(kLadder, 8, 8);
  ToggleHardMarker();
  EXPECT_EQ(Stage().hosei[8][8].code, 1);
  ToggleHardMarker();
  EXPECT_EQ(Stage().hosei[8][8].code, -1);
  ToggleHardMarker();
  EXPECT_EQ(Stage().hosei[8][8].code, 1);
}

TEST_F(EditorCells, LiftWrapsAfterSevenRaises) {
  Place(kPlainBlock, 10, 10);
  Press({Up});
  for (int i = 0; i < 7; ++i) ChangeLift();
  EXPECT_EQ(Stage().block[10][10].lift, 7);
  ChangeLift();
  EXPECT_EQ(Stage().block[10][10].lift, 0);
  Press({Down});
  ChangeLift();
  EXPECT_EQ(Stage().block[10][10].lift, 7);
}

TEST_F(EditorCells, LiftMovesOnlyFilledLayers) {
  Place(kBlockAndLadder, 10, 10);
  Stage().chara[10][10].lift = 4;  // an empty entry keeps its lift
  Press({Up});
  ChangeLift();
  EXPECT_EQ(Stage().block[10][10].lift, 1);
  EXPECT_EQ(Stage().hosei[10][10].lift, 1);
  EXPECT_EQ(Stage().chara[10][10].lift, 4);
}

TEST_F(EditorCells, DownWinsOverUpAndHeldKeysDoNothing) {
  Place(kPlainBlock, 10, 10);
  Press({Up, Down});
  ChangeLift();
  EXPECT_EQ(Stage().block[10][10].lift, 7);
  game.buttons[0][Up] = 2;
  game.buttons[0][Down] = 0;
  ChangeLift();
  EXPECT_EQ(Stage().block[10][10].lift, 7);
}

TEST_F(EditorCells, ForeignLiftsComeBackIntoRange) {
  Stage().block[0][0] = StageCell{1, 0, 2147483647};
  Stage().chara[0][0] = StageCell{4, 0, -2147483647 - 1};
  game.editCursor = GridCursor{0, 0};
  Press({Up});
  ChangeLift();
  EXPECT_EQ(Stage().block[0][0].lift, 0);
  Press({Down});
  ChangeLift();
  EXPECT_EQ(Stage().chara[0][0].lift, 7);
}

TEST(EditCursor, WrapsAtEveryEdge) {
  struct Case {
    GridCursor from;
    std::initializer_list<ButtonId> pressed;
    GridCursor to;
  };
  const Case cases[] = {
      {{0, 0}, {Up}, {0, 14}},         {{0, 14}, {Down}, {0, 0}},      {{0, 0}, {Left}, {19, 0}},
      {{19, 5}, {Right}, {0, 5}},      {{0, 0}, {Up, Left}, {19, 14}}, {{5, 5}, {Up, Down}, {5, 4}},
      {{5, 5}, {Left, Right}, {4, 5}}, {{5, 5}, {}, {5, 5}},
  };
  for (const Case& c : cases) {
    ResetGameState();
    game.editCursor = c.from;
    Press(c.pressed);
    MoveEditCursor();
    EXPECT_EQ(game.editCursor.column, c.to.column) << "from " << c.from.column << "," << c.from.row;
    EXPECT_EQ(game.editCursor.row, c.to.row) << "from " << c.from.column << "," << c.from.row;
  }
}

}  // namespace
