// The editor screen: where the cells of record 0, the cursors and the preview are drawn, and what is left out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/FixtureFiles.h"
#include "editor/Editor.h"
#include "editor/EditorSlots.h"
#include "editor/Palette.h"
#include "platform/video/DrawLog.h"
#include "platform/video/Graphics.h"
#include "stages/StageFiles.h"
#include "state/GameState.h"

namespace {

// Pictures named after what they show, loaded into the slots and sprite rows the editor uses.
class EditorDrawing : public ::testing::Test {
 protected:
  // Capturing starts only after every picture is loaded and the stage is cleared, so the log holds
  // nothing from the set-up. ResetGameState has to come first, because the later steps fill the
  // state that it resets.
  void SetUp() override {
    ResetGameState();
    const struct {
      int slot;
      const char* name;
    } images[] = {{0, "goal"}, {1, "block"},  {2, "bomb"},      {5, "up"},      {6, "down"},     {7, "right"},
                  {8, "left"}, {9, "ladder"}, {10, "mole-big"}, {12, "cursor"}, {13, "preview"}, {14, "lift-cursor"}};
    // Each picture is found again by its file name in the draw log, so a wrong slot number here
    // shows up as a missing picture in a test.
    for (const auto& image : images) game.blockImages[image.slot] = Load(image.name);
    const struct {
      int row;
      const char* name;
    } sprites[] = {{0, "heroine"}, {1, "mole"}, {3, "walker"}, {4, "roro"}, {6, "nene"}, {31, "goal-chara"}};
    // Only cell 0 of each sprite row gets a picture, so the tests look for characters by that
    // cell.
    for (const auto& sprite : sprites) game.spriteCells[sprite.row][0] = Load(sprite.name);
    FillBlockTypes();
    FillPaletteTables();
    StartFreshStage();
    // This is the scene for tests that set none of their own. In it both the palette cursor and
    // the cell cursor are drawn.
    game.func_state = kSceneEditPlace;
    ClearCapturedDrawCalls();
    CaptureDrawCalls(true);
  }
  // Capturing is switched off again so that drawing outside these tests is not recorded and the
  // next test starts from an empty log.
  void TearDown() override {
    CaptureDrawCalls(false);
    ClearCapturedDrawCalls();
  }

  // Every file has the same size and colour, since the tests tell pictures apart by name and never
  // look at pixels.
  static int Load(const std::string& name) {
    const std::string path = name + ".bmp";
    fixture::WriteBmp(path, 8, 8, 0x336699);
    return LoadImageFile(path.c_str());
  }

  // Every picture drawn in the last DrawEditor whose file is name.bmp.
  static std::vector<DrawCall> Drawn(const std::string& name) {
    // The matches are copies in drawing order: index 0 is the first one drawn, and a result kept
    // by a test survives the next Redraw.
    std::vector<DrawCall> found;
    for (const DrawCall& call : CapturedDrawCalls()) {
      if (call.image == name + ".bmp") found.push_back(call);
    }
    return found;
  }

  static void Redraw() {
    ClearCapturedDrawCalls();
    DrawEditor();
  }

  // Members are built in this order before SetUp and destroyed in reverse after TearDown, so
  // folder_ outlives kit_.
  fixture::WorkFolder folder_;
  HeadlessKit kit_;
};

TEST_F(EditorDrawing, BlocksAtThreeQuartersRaisedByTheirLift) {
  // The 32-pixel cells shrink to 24, and a block is placed by its centre. Column 2, row 3, lift 3
  // gives x 48 + 12 = 60 and y 72 + 12 - 9 = 75, as each lift step is 3 screen pixels.
  game.stages[0].block[2][3] = StageCell{1, 0, 3};
  game.stages[0].block[5][6] = StageCell{33, 0, 1};
  Redraw();
  const std::vector<DrawCall> blocks = Drawn("block");
  ASSERT_FALSE(blocks.empty());
  EXPECT_EQ(blocks[0].x, 2 * 24 + 12);
  EXPECT_EQ(blocks[0].y, 3 * 24 + 12 - 9);
  // Exact comparison of doubles works here because 0.75 and the other scales used are sums of
  // powers of two.
  EXPECT_EQ(blocks[0].scale, 0.75);
  const std::vector<DrawCall> bigEnemy = Drawn("mole-big");
  ASSERT_FALSE(bigEnemy.empty());
  EXPECT_EQ(bigEnemy[0].x, 5 * 24 + 18);
  EXPECT_EQ(bigEnemy[0].y, 6 * 24 + 45 - 3);
}

TEST_F(EditorDrawing, MarkersAndLaddersAreRedSquaresInTheTopLeftQuarter) {
  // Codes 11 and 1 in this layer give the same square. Column 4, row 2, lift 2 puts its corner at
  // 96, 48 - 6 = 42, and its side is 12, half a cell.
  game.stages[0].hosei[4][2] = StageCell{11, 0, 2};
  game.stages[0].hosei[7][7] = StageCell{1, 0, 0};
  Redraw();
  std::vector<DrawCall> red;
  for (const DrawCall& call : CapturedDrawCalls()) {
    if (call.op == "box" && call.colour == 0xFF0000) red.push_back(call);
  }
  // The exact count also proves that nothing else on the screen, the palette panel included, draws
  // a box in this red.
  ASSERT_EQ(red.size(), 2u);
  EXPECT_EQ(red[0].x, 96);
  EXPECT_EQ(red[0].y, 48 - 6);
  EXPECT_EQ(red[0].x2, 108);
  EXPECT_EQ(red[0].y2, 48 - 6 + 12);
  EXPECT_EQ(red[1].x, 168);
  EXPECT_EQ(red[1].filled, 1);
}

TEST_F(EditorDrawing, WalkersShowTheirArrowAndTheDownWalkerIsMirrored) {
  // The param is the direction: 1 shows the down arrow and 3 the left one. The cells lie in
  // columns 1 and 2, and the expectations rely on the lower column being drawn first.
  game.stages[0].chara[1][1] = StageCell{3, 1, 0};
  game.stages[0].chara[2][1] = StageCell{3, 3, 0};
  Redraw();
  // The palette panel draws four walkers of its own, after the stage.
  const std::vector<DrawCall> walkers = Drawn("walker");
  ASSERT_GE(walkers.size(), 2u);
  EXPECT_EQ(walkers[0].x, (32 + 16) * 0.75);
  EXPECT_EQ(walkers[0].y, 32 * 0.75);
  EXPECT_EQ(walkers[0].mirrored, 1);
  EXPECT_EQ(walkers[1].mirrored, 0);
  const std::vector<DrawCall> down = Drawn("down");
  ASSERT_FALSE(down.empty());
  EXPECT_EQ(down[0].x, walkers[0].x);
  // The arrow has half the scale of the stage view, 0.75 / 2.
  EXPECT_EQ(down[0].scale, 0.375);
  const std::vector<DrawCall> left = Drawn("left");
  ASSERT_FALSE(left.empty());
  EXPECT_EQ(left[0].x, walkers[1].x);
}

TEST_F(EditorDrawing, GoalCharacterAtOneAndAHalf) {
  // Character lifts count 4 pixels before scaling, so row 2 with lift 1 gives (64 - 4) * 0.75 =
  // 45.
  game.stages[0].chara[6][2] = StageCell{7, 0, 1};
  Redraw();
  const std::vector<DrawCall> goal = Drawn("goal-chara");
  ASSERT_FALSE(goal.empty());
  EXPECT_EQ(goal[0].scale, 1.5);
  EXPECT_EQ(goal[0].y, (2 * 32 - 4) * 0.75);
}

// Codes no editor wrote, past the tables of pictures: play has no picture for them either.
TEST_F(EditorDrawing, CodesPastThePictureTablesDrawNothing) {
  // The empty stage is the baseline: panel, cursor and preview draw the same both times, so an
  // equal count means that the three foreign cells added no call at all.
  Redraw();
  const size_t emptyStage = CapturedDrawCalls().size();
  StageRecord& stage = game.stages[0];
  stage.block[0][0] = StageCell{100, 0, 0};
  stage.block[1][0] = StageCell{2147483647, 0, 0};
  stage.chara[5][0] = StageCell{60, 0, 0};
  Redraw();
  EXPECT_EQ(CapturedDrawCalls().size(), emptyStage);
}

// Lifts and walker directions no editor wrote: play places such a cell at the nearest lift of 0-7 and
// keeps a walker without a direction standing, so the editor shows them all.
TEST_F(EditorDrawing, ForeignLiftsAndDirectionsShowWherePlayPutsThem) {
  enum Layer { kBlock, kMarker, kChara };
  // Lifts are held to 0-7: a block with lift 8 is drawn as lift 7, at 96 + 12 - 21 = 87, and a
  // negative lift as 0. The lowest int is written as a subtraction because its digits alone do not
  // fit an int.
  struct Case {
    Layer layer;
    StageCell cell;
    const char* picture;  // "" for the red marker square
    double x, y;          // the cell (3, 4) at the lift play uses
    int arrows;           // walker arrows drawn in the view
  } cases[] = {
      {kBlock, {1, 0, 8}, "block", 3 * 24 + 12, 4 * 24 + 12 - 7 * 3, 0},
      {kBlock, {1, 0, -2147483647 - 1}, "block", 3 * 24 + 12, 4 * 24 + 12, 0},
      {kBlock, {33, 0, -1}, "mole-big", 3 * 24 + 18, 4 * 24 + 45, 0},
      {kMarker, {1, 0, 2147483647}, "", 3 * 24, 4 * 24 - 7 * 3, 0},
      {kChara, {6, 0, -1}, "nene", (3 * 32 + 16) * 0.75, 4 * 32 * 0.75, 0},
      {kChara, {6, 0, 9}, "nene", (3 * 32 + 16) * 0.75, (4 * 32 - 7 * 4) * 0.75, 0},
      {kChara, {3, 4, 0}, "walker", (3 * 32 + 16) * 0.75, 4 * 32 * 0.75, 0},
      {kChara, {3, -1, 2}, "walker", (3 * 32 + 16) * 0.75, (4 * 32 - 2 * 4) * 0.75, 0},
      {kChara, {3, 2, 20}, "walker", (3 * 32 + 16) * 0.75, (4 * 32 - 7 * 4) * 0.75, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.picture) + " code " + std::to_string(c.cell.code) + " param " +
                 std::to_string(c.cell.param) + " lift " + std::to_string(c.cell.lift));
    // Without a fresh stage, the cell of the case before would stay in its own layer and be drawn
    // too.
    StartFreshStage();
    StageRecord& stage = game.stages[0];
    (c.layer == kBlock ? stage.block : c.layer == kMarker ? stage.hosei : stage.chara)[3][4] = c.cell;
    Redraw();
    std::vector<DrawCall> shown;
    for (const DrawCall& call : CapturedDrawCalls()) {
      const bool marker = call.op == "box" && call.colour == 0xFF0000;
      if (*c.picture == '\0' ? marker : call.image == std::string(c.picture) + ".bmp") shown.push_back(call);
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0].x, c.x);
    EXPECT_EQ(shown[0].y, c.y);
    // Arrows drawn at the cell, not those of the palette panel.
    int arrows = 0;
    for (const char* arrow : {"up", "down", "right", "left"}) {
      // An arrow shares the exact position of its walker, which is what separates it from the
      // arrows in the panel. Each match adds 1.
      for (const DrawCall& call : Drawn(arrow)) arrows += call.x == c.x && call.y == c.y;
    }
    EXPECT_EQ(arrows, c.arrows);
  }
}

TEST_F(EditorDrawing, PaletteCursorCoversTheBigEnemyRow) {
  struct Case {
    GridCursor cursor;
    double x, y, scale;
  };
  // Columns are 30 pixels apart, so column 3 is at 520 + 90 = 610. In row 3, columns 0 and 1 give
  // the same large cursor, because one entry fills that row.
  const Case cases[] = {{{0, 0}, 520, 24, 1}, {{3, 5}, 610, 320, 1}, {{1, 3}, 550, 194, 4}, {{0, 3}, 550, 194, 4}};
  for (const Case& c : cases) {
    game.paletteCursor = c.cursor;
    // While selecting, only the palette cursor is drawn, hence exactly one match below.
    game.func_state = kSceneEditSelect;
    Redraw();
    const std::vector<DrawCall> cursor = Drawn("cursor");
    ASSERT_EQ(cursor.size(), 1u);
    EXPECT_EQ(cursor[0].x, c.x);
    EXPECT_EQ(cursor[0].y, c.y);
    EXPECT_EQ(cursor[0].scale, c.scale);
  }
}

TEST_F(EditorDrawing, PreviewShowsTheChosenEntry) {
  game.paletteCursor = GridCursor{1, 1};  // block with a ladder: both pictures
  Redraw();
  EXPECT_EQ(Drawn("preview").at(0).scale, 3.5);
  bool blockThenLadder = false;
  const std::vector<DrawCall>& calls = CapturedDrawCalls();
  // The two calls must be neighbours in this order, so that the ladder lands on top of the block.
  // Writing i + 1 < size keeps an empty log from wrapping the unsigned size below zero.
  for (size_t i = 0; i + 1 < calls.size(); ++i) {
    if (calls[i].image == "block.bmp" && calls[i].x == 120 && calls[i].y == 425 && calls[i + 1].image == "ladder.bmp" &&
        calls[i + 1].x == 120) {
      blockThenLadder = true;
    }
  }
  EXPECT_TRUE(blockThenLadder);

  game.paletteCursor = GridCursor{0, 4};  // the turned mole
  Redraw();
  const std::vector<DrawCall> moles = Drawn("mole");
  ASSERT_FALSE(moles.empty());
  bool mirroredPreview = false;
  // The palette panel can draw moles as well, so the preview's own is picked out by its fixed
  // place at 120, 425.
  for (const DrawCall& m : moles) mirroredPreview |= m.x == 120 && m.y == 425 && m.mirrored == 1;
  EXPECT_TRUE(mirroredPreview);
}

TEST_F(EditorDrawing, CellCursorCarriesTheChosenEntry) {
  game.editCursor = GridCursor{10, 5};
  game.paletteCursor = GridCursor{3, 1};  // heroine start: raised 12 pixels, mirrored
  Redraw();
  const std::vector<DrawCall> heroine = Drawn("heroine");
  ASSERT_FALSE(heroine.empty());
  // The picture carried by the cell cursor is the last heroine drawn, after those of the panel and
  // the preview.
  const DrawCall& atCursor = heroine.back();
  EXPECT_EQ(atCursor.x, (10 * 32 + 16) * 0.75);
  // The raise applies before scaling: (160 - 12 + 16) * 0.75 = 123, while the cursor itself stays
  // at the cell's centre, 132.
  EXPECT_EQ(atCursor.y, (5 * 32 - 12 + 16) * 0.75);
  EXPECT_EQ(atCursor.mirrored, 1);
  const std::vector<DrawCall> cursor = Drawn("cursor");
  ASSERT_EQ(cursor.size(), 2u);  // the palette cursor and the cell cursor
  EXPECT_EQ(cursor[1].x, 252);
  EXPECT_EQ(cursor[1].y, 132);

  game.func_state = kSceneEditLift;
  Redraw();
  ASSERT_EQ(Drawn("lift-cursor").size(), 1u);
  EXPECT_EQ(Drawn("lift-cursor")[0].x, 252);
}

}  // namespace
