// The built pictures against the places the game draws them: every character drawn by the play drawing
// puts its feet where it stands and keeps its body on the spot that touches, facing either way; the
// walker looks nothing like the bomb; the partner on the clear screen stands on the goal block; and every
// stage's heroine starts inside the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "assets/Assets.h"
#include "assets/FixtureFiles.h"
#include "platform/video/Graphics.h"
#include "play/Render.h"
#include "play/StageStart.h"
#include "stages/StageFiles.h"
#include "state/GameState.h"
#include "support/TestSupport.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;
// Where the characters are drawn for measuring: whole pixels, so the drawing's truncations are exact.
constexpr int kAtX = 320, kAtY = 240;
// How far a body may show past the box that touches, and feet may miss the line they stand on.
constexpr int kBodySlack = 4;
constexpr int kFeetSlack = 2;

constexpr int kHeroineBox[4] = {-10, 10, -40, 0};
constexpr int kCharacterBox[4] = {-10, 10, -10, 10};

// The opaque pixels of one drawing, as a box in screen pixels (right and bottom included).
struct Extent {
  int left = kWidth, right = -1, top = kHeight, bottom = -1;
  bool Empty() const { return right < 0; }
};

// Draws twice, over two backgrounds no picture uses both of, and keeps every pixel that differs from its
// background in either: the picture's own pixels, whatever their colour.
template <typename Draw>
Extent Measure(Draw draw, int x0 = 0, int y0 = 0, int x1 = kWidth, int y1 = kHeight) {
  Extent e;
  for (unsigned background : {0xFF00FFu, 0x00FF00u}) {
    DrawBox(0, 0, kWidth, kHeight, ColourFromRgb(background >> 16, (background >> 8) & 0xFF, background & 0xFF), 1);
    draw();
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        if (ReadPixel(x, y) == background) continue;
        e.left = std::min(e.left, x);
        e.right = std::max(e.right, x);
        e.top = std::min(e.top, y);
        e.bottom = std::max(e.bottom, y);
      }
    }
  }
  return e;
}

// The window around a character at (kAtX, kAtY) that any of its pictures can reach.
Extent MeasureCharacter(const Actor& a, bool clearPose) {
  return Measure(
      [&] {
        if (clearPose) {
          DrawHeroineClearPose(a);
        } else {
          DrawActor(a, a);
        }
      },
      kAtX - 60, kAtY - 100, kAtX + 60, kAtY + 40);
}

// Which cells of its sheet a case goes through: one, the heroine's five play cells, or the walking rule's.
enum class Cells { One, Heroine, Walking };

void PickHeroineCell(Actor& a, int cell) {
  constexpr int kAnimOfCell[] = {0, 6, 12, 18};
  if (cell == 4) {
    a.vy = 2.0;  // the fast sink
  } else {
    a.anim = kAnimOfCell[cell];
  }
}

void PickWalkingCell(Actor& a, int cell) {
  a.onGround = cell != 3;
  a.landTimer = cell == 4 ? 3 : 0;
  a.anim = cell == 0 ? 0 : (cell == 1 ? 5 : 12);
}

struct FitCase {
  const char* name;
  int kind, stage;
  bool carrying, clearPose;
  Cells cells;
  int charge;
  // Where the feet stand, from the character's y: the heroine's soles, the bottom of another one's cell,
  // or for the 60 x 60 cells the rules draw 28 pixels above the centre, the lowest row they reach.
  int feet;
  // Whether the body is held to the box that touches (partners and ろろ touch nothing that hurts), and how
  // far above the box the heroine's balloons may float.
  bool fitsBox;
  int headroom;
};

const FitCase kFitCases[] = {
    {"heroine", 0, 1, false, false, Cells::Heroine, 0, 0, true, 16},
    {"heroine cheering on the clear screen", 0, 1, false, true, Cells::One, 0, 0, true, 16},
    {"heroine carrying the cat", 0, 1, true, false, Cells::Heroine, 0, 0, false, 0},
    {"heroine carrying the stage 2 girl", 0, 2, true, false, Cells::Heroine, 0, 0, false, 0},
    {"heroine carrying the stage 15 girl", 0, 15, true, false, Cells::Heroine, 0, 0, false, 0},
    {"mole", 1, 1, false, false, Cells::Walking, 0, 2, true, 0},
    {"bomb", 2, 1, false, false, Cells::One, 0, 16, true, 0},
    {"walker", 3, 1, false, false, Cells::One, 0, 16, true, 0},
    {"roro once off the ground", 4, 1, false, false, Cells::One, -1, 2, false, 0},
    {"nene", 6, 1, false, false, Cells::One, 0, 2, false, 0},
    {"goal character on stage 1, the cat", 7, 1, false, false, Cells::One, 0, 16, false, 0},
    {"goal character on stage 2", 7, 2, false, false, Cells::One, 0, 16, false, 0},
    {"goal character on stage 15", 7, 15, false, false, Cells::One, 0, 16, false, 0},
};

class SpriteFit : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    LoadAssets();
    FillStageTables();
    FillBlockTypes();
    game.difficulty = 1;
    game.func_state = kScenePlay;
  }
  // The built pictures and stages, read from a folder of the test's own so that nothing lands beside them.
  static std::string WithGameData(const TempDir& dir) {
    LinkGameData(dir.path());
    std::filesystem::remove(dir / "stage");
    std::filesystem::create_directory_symlink(std::filesystem::path(BuiltGameDir()) / "stage", dir / "stage");
    return dir.path();
  }
  TempDir folder_;
  ScopedWorkdir cd_{WithGameData(folder_)};
  HeadlessKit kit_;
};

Actor Character(int kind, int dir) {
  Actor a{};
  a.kind = kind;
  a.x = kAtX;
  a.y = kAtY;
  a.dir = dir;
  a.active = true;
  std::copy(kind == 0 ? kHeroineBox : kCharacterBox, (kind == 0 ? kHeroineBox : kCharacterBox) + 4, a.box);
  return a;
}

TEST_F(SpriteFit, FeetMeetTheirLineAndBodiesKeepToTheBoxThatTouches) {
  for (const FitCase& c : kFitCases) {
    const int cellCount = c.cells == Cells::One ? 1 : 5;
    for (int cell = 0; cell < cellCount; ++cell) {
      for (int dir : {kFacingLeft, kFacingRight}) {
        SCOPED_TRACE(std::string(c.name) + ", cell " + std::to_string(cell) +
                     (dir ? ", facing right" : ", facing left"));
        game.stageNumber = c.stage;
        Actor a = Character(c.kind, dir);
        a.carrying = c.carrying;
        a.charge = c.charge;
        if (c.cells == Cells::Heroine) PickHeroineCell(a, cell);
        if (c.cells == Cells::Walking) PickWalkingCell(a, cell);
        const Extent e = MeasureCharacter(a, c.clearPose);
        ASSERT_FALSE(e.Empty()) << "nothing drawn";

        EXPECT_LE(std::abs(e.bottom + 1 - (kAtY + c.feet)), kFeetSlack)
            << "feet end at " << e.bottom + 1 - kAtY << " from y, not at " << c.feet;
        if (!c.fitsBox) continue;
        EXPECT_GE(e.left, kAtX + a.box[0] - kBodySlack)
            << "shows " << kAtX + a.box[0] - e.left << " px left of its box";
        EXPECT_LE(e.right + 1, kAtX + a.box[1] + kBodySlack)
            << "shows " << e.right + 1 - kAtX - a.box[1] << " px right of its box";
        EXPECT_GE(e.top, kAtY + a.box[2] - kBodySlack - c.headroom)
            << "shows " << kAtY + a.box[2] - e.top << " px above its box";
        EXPECT_LE(e.bottom + 1, kAtY + a.box[3] + kBodySlack)
            << "shows " << e.bottom + 1 - kAtY - a.box[3] << " px below its box";
      }
    }
  }
}

// The bomb keeps still and the walker moves: drawn on the same spot, most of their pixels differ.
TEST_F(SpriteFit, TheWalkerLooksNothingLikeTheBomb) {
  game.stageNumber = 1;
  const Actor bomb = Character(kKindBomb, kFacingLeft);
  for (int dir : {kFacingLeft, kFacingRight}) {
    SCOPED_TRACE(dir);
    const Actor walker = Character(kKindWalker, dir);
    int differ = 0, drawn = 0;
    DrawBox(0, 0, kWidth, kHeight, ColourFromRgb(255, 0, 255), 1);
    DrawActor(bomb, bomb);
    unsigned bombPixels[40][40];
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) bombPixels[y][x] = ReadPixel(kAtX - 20 + x, kAtY - 20 + y);
    }
    DrawBox(0, 0, kWidth, kHeight, ColourFromRgb(255, 0, 255), 1);
    DrawActor(walker, walker);
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) {
        const unsigned p = ReadPixel(kAtX - 20 + x, kAtY - 20 + y);
        if (p == 0xFF00FF && bombPixels[y][x] == 0xFF00FF) continue;
        ++drawn;
        if (p != bombPixels[y][x]) ++differ;
      }
    }
    EXPECT_GT(differ * 4, drawn * 3) << differ << " of " << drawn << " pixels differ";
  }
}

// On the clear screen the stage's partner stands on every goal block, turned towards the heroine on
// either side of it; her feet end on its top.
TEST_F(SpriteFit, ThePartnerOnTheClearScreenStandsOnTheGoalBlock) {
  constexpr int kCol = 10, kRow = 10;
  for (int stage : {1, 2, 8, 12, 15}) {
    game.stageNumber = stage;
    game.stageScreenCount[stage] = 1;
    StageRecord& r = game.stages[game.stageScreens[stage][0]];
    fixture::ClearStageRecord(r);
    r.block[kCol][kRow] = StageCell{0, 0, 0};
    for (int heroineX : {kCol * 32 - 20, kCol * 32 + 16}) {
      SCOPED_TRACE("stage " + std::to_string(stage) + ", heroine at " + std::to_string(heroineX));
      game.heroine = Character(kKindHeroine, kFacingLeft);
      game.heroine.x = heroineX;
      game.func_state = kSceneStageClear;
      // Only what lies above the block's top: the block itself is drawn there too.
      const Extent partner = Measure(DrawStageCells, 0, 0, kWidth, kRow * 32);
      ASSERT_FALSE(partner.Empty());
      EXPECT_LE(std::abs(partner.bottom + 1 - kRow * 32), kFeetSlack) << "her feet end at " << partner.bottom + 1;
    }
  }
}

// Wherever a stage starts the heroine, on either difficulty, all of her shows.
TEST_F(SpriteFit, EveryStageStartsTheHeroineInsideThePicture) {
  LoadStoryStages();
  Actor measured = Character(kKindHeroine, kFacingLeft);
  for (int dir : {kFacingLeft, kFacingRight}) {
    measured.dir = dir;
    for (int cell = 0; cell < 5; ++cell) {
      Actor a = measured;
      PickHeroineCell(a, cell);
      const Extent e = MeasureCharacter(a, false);
      for (int difficulty : {1, 2}) {
        for (int stage = 1; stage <= 15; ++stage) {
          SCOPED_TRACE("stage " + std::to_string(stage) + " difficulty " + std::to_string(difficulty));
          game.stageNumber = stage;
          game.difficulty = difficulty;
          game.checkpointReached = false;
          game.scroll[0] = 0;
          StartStage();
          const double x = game.scroll[0] + game.heroine.x, y = game.heroine.y;
          EXPECT_GE(x + e.left - kAtX, 0);
          EXPECT_LE(x + e.right - kAtX, kWidth - 1);
          EXPECT_GE(y + e.top - kAtY, 0);
          EXPECT_LE(y + e.bottom - kAtY, kHeight - 1);
        }
      }
    }
  }
}

}  // namespace
