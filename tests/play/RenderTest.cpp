// Drawing the play scene: blocks by screen, lift and marker, and every kind's picture, as drawn calls.
#include "play/Render.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/Assets.h"
#include "assets/FixtureFiles.h"
#include "platform/video/DrawLog.h"
#include "platform/video/Graphics.h"
#include "stages/StageFiles.h"
#include "state/GameState.h"

namespace {

// Expected paths are compared as whole strings, so this prefix must equal the folder the asset
// tables load from, final slash included. It has to stay above kHeroine, which is built from it
// during static initialisation in order of declaration.
const std::string kGazou = "image/GAZOU/";

// What one picture call should look like; image "" is a call with an empty handle.
struct Picture {
  // Rows fill these fields by position, so a new field belongs at the end with a default, as angle
  // has.
  std::string image;
  int cell;
  double x, y, scale;
  int mirrored;
  double angle = 0;
};

// Transparency is fixed at 1 here, so a call drawn without it has to be checked by hand, as the
// float door test does. The coordinate checks allow a few units of rounding in the last place;
// tests that care about exact single precision use EXPECT_EQ instead.
void ExpectCall(const DrawCall& call, const std::string& op, const Picture& want) {
  EXPECT_EQ(call.op, op);
  EXPECT_EQ(call.image, want.image);
  EXPECT_EQ(call.cell, want.cell);
  EXPECT_DOUBLE_EQ(call.x, want.x);
  EXPECT_DOUBLE_EQ(call.y, want.y);
  EXPECT_DOUBLE_EQ(call.scale, want.scale);
  EXPECT_DOUBLE_EQ(call.angle, want.angle);
  EXPECT_EQ(call.transparent, 1);
  EXPECT_EQ(call.mirrored, want.mirrored);
}

// Order counts: call i must match want[i], and an empty list demands that nothing was drawn.
void ExpectCalls(const std::string& op, const std::vector<Picture>& want) {
  const std::vector<DrawCall>& calls = CapturedDrawCalls();
  // A size mismatch leaves only this helper, before the loop could index past the shorter list;
  // the calling test carries on with its next row.
  ASSERT_EQ(calls.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectCall(calls[i], op, want[i]);
  }
}

// Every test runs on the kit's headless canvas with fixture pictures loaded through the asset tables.
class RenderTest : public ::testing::Test {
 protected:
  // The order matters: the picture files must exist before LoadAssets reads them, and stage 1 is
  // emptied after the tables are filled, so that each test sees only the cells it places. Clearing
  // the log last keeps set-up out of the expected calls.
  void SetUp() override {
    ResetGameState();
    fixture::WriteGamePictures();
    LoadAssets();
    FillStageTables();
    FillBlockTypes();
    game.difficulty = 1;
    game.stageNumber = 1;
    game.func_state = kScenePlay;
    fixture::ClearStageRecord(game.stages[1]);
    CaptureDrawCalls(true);
    ClearCapturedDrawCalls();
  }
  // Runs before the members are destroyed, so capture is off by the time the kit and then the work
  // folder go away.
  void TearDown() override { CaptureDrawCalls(false); }
  fixture::WorkFolder folder_;
  HeadlessKit kit_;
};

// One cell's contents and the difficulty it is viewed at. A marker (hosei) of -1 leaves the block
// visible, while 1 shows it only at difficulty 2.
struct BlockCase {
  const char* name;
  int code, hosei, lift, difficulty;
  const char* picture;  // nullptr: nothing is drawn
};

// The marker rows reuse code 1, which is drawn under marker -1, so the marker alone explains an
// empty result. The right arrow has marker 1 but is viewed on HARD, so there it is the code that
// hides it. Codes -7, 100 and 123456 probe both ends of the picture table.
const BlockCase kBlockCases[] = {
    {"goal block", 0, -1, 0, 1, "block02.bmp"},
    {"ordinary block", 1, -1, 0, 1, "block01.bmp"},
    {"full block", 2, -1, 0, 1, "BOMB.bmp"},
    {"goal lifted 3 covers the cell above", 0, -1, 3, 1, "block02.bmp"},
    {"code 3 shows the goal picture", 3, -1, 0, 1, "block02.bmp"},
    {"code 4 shows the goal picture", 4, -1, 0, 1, "block02.bmp"},
    {"code 12 shows the goal picture", 12, -1, 0, 1, "block02.bmp"},
    {"code 32 shows the goal picture", 32, -1, 0, 1, "block02.bmp"},
    {"ladder code in the block layer", 9, -1, 0, 1, "hashigo01.bmp"},
    {"big enemy marker", 33, -1, 0, 1, "BIGMOGURASAN01.bmp"},
    {"big enemy second picture", 34, -1, 0, 1, "BIGMOGURASAN02.bmp"},
    {"arrow up", 5, -1, 0, 1, nullptr},
    {"arrow down", 6, -1, 0, 2, nullptr},
    {"arrow right", 7, 1, 0, 2, nullptr},
    {"arrow left", 8, -1, 0, 1, nullptr},
    {"HARD-only block on NORMAL", 1, 1, 0, 1, nullptr},
    {"HARD-only block on HARD", 1, 1, 2, 2, "block01.bmp"},
    {"ladder marker hides on NORMAL", 1, 11, 0, 1, nullptr},
    {"ladder marker hides on HARD", 1, 11, 0, 2, nullptr},
    {"ladder behind a block hides", 1, 9, 0, 2, nullptr},
    {"zero marker of an empty record hides", 1, 0, 0, 1, nullptr},
    {"empty cell", -1, -1, 0, 1, nullptr},
    {"negative code", -7, -1, 0, 1, nullptr},
    {"code beyond the table", 100, -1, 0, 1, nullptr},
    {"far code beyond the table", 123456, -1, 0, 1, nullptr},
};

// Each row overwrites the same cell, column 4 and row 5, so nothing carries over from the row
// before.
TEST_F(RenderTest, BlocksByCodeMarkerAndLift) {
  for (const BlockCase& c : kBlockCases) {
    SCOPED_TRACE(c.name);
    game.difficulty = c.difficulty;
    game.stages[1].hosei[4][5].code = c.hosei;
    game.stages[1].block[4][5] = StageCell{c.code, 0, c.lift};
    ClearCapturedDrawCalls();
    DrawStageCells();
    if (c.picture == nullptr) {
      EXPECT_TRUE(CapturedDrawCalls().empty());
    } else {
      // Pictures are placed by their centre and each lift step raises them 4 pixels: x is 4 * 32 +
      // 16 = 144, and y is 176 at lift 0 or 164 at lift 3. The 16.0 makes the y sum a double; an
      // int sum using the runtime lift would be a narrowing error inside the braces.
      ExpectCalls("rotated", {{kGazou + c.picture, 0, 4 * 32 + 16, 5 * 32 + 16.0 - 4 * c.lift, 1.0, 0}});
    }
  }
}

// Screen 1 lies left of screen 0: at scroll 0 it is drawn at negative x, every frame, and the view
// brings it in when it scrolls.
TEST_F(RenderTest, ScreensLieSideBySideToTheLeft) {
  game.stageNumber = 5;  // records 5 and 6
  // Clearing must leave markers that let blocks show, because this test sets none and a marker of
  // 0 would hide them.
  fixture::ClearStageRecord(game.stages[5]);
  fixture::ClearStageRecord(game.stages[6]);
  game.stages[5].block[0][14] = StageCell{1, 0, 0};
  // Placed first but expected last: a screen is walked column by column, so both cells of column 0
  // come before column 19.
  game.stages[6].block[19][14] = StageCell{2, 0, 0};
  game.stages[6].block[0][0] = StageCell{0, 0, 1};
  game.stages[6].block[0][3] = StageCell{1, 0, 0};

  // All four calls are expected at each scroll, so nothing is culled. The bomb at column 19 of
  // screen 1 has x = -640 + 608 + 16 = -16 at scroll 0, just off the left edge, and 624 at scroll
  // 640.
  for (int scroll : {0, 640, 300}) {
    SCOPED_TRACE(scroll);
    game.scroll[0] = scroll;
    ClearCapturedDrawCalls();
    DrawStageCells();
    ExpectCalls("rotated", {{kGazou + "block01.bmp", 0, 16.0 + scroll, 464, 1.0, 0},
                            {kGazou + "block02.bmp", 0, -640 + 16.0 + scroll, 12, 1.0, 0},
                            {kGazou + "block01.bmp", 0, -640 + 16.0 + scroll, 112, 1.0, 0},
                            {kGazou + "BOMB.bmp", 0, -640 + 19 * 32 + 16.0 + scroll, 464, 1.0, 0}});
  }
}

// On the stage-clear screen the partner stands over the left edge of every live goal block.
TEST_F(RenderTest, PartnerStandsOnGoalBlocksOnlyOnTheClearScreen) {
  // The heroine's x matters because the partner may turn towards her, and the stage picks the
  // partner's picture, scale and height.
  struct Case {
    int stage;
    int funcState;
    double heroineX;
    std::vector<Picture> want;
  };
  // Lift 2 raises the block 8 pixels, so sx is 192 and sy is 216. The block is drawn at its centre
  // (208, 232), but the partner stands at x 192, with y 206 on stages 0 and 1 and 186 on the
  // double-size stages.
  const int sx = 6 * 32, sy = 7 * 32 - 8;  // goal block at column 6, row 7, lift 2
  const std::string goal = kGazou + "block02.bmp";
  // On stages 2 and 3 the rows straddle the turning point: a heroine at exactly 192 leaves the
  // partner unmirrored, and one at 192.5 mirrors it. Stages 0 and 1 stay unmirrored with her far
  // to the right.
  const Case cases[] = {
      {1, kScenePlay, 0, {{goal, 0, sx + 16.0, sy + 16.0, 1.0, 0}}},
      {1,
       kSceneStageClear,
       500,
       {{goal, 0, sx + 16.0, sy + 16.0, 1.0, 0}, {kGazou + "mini/PAISEN.bmp", 0, sx, sy - 10.0, 1.0, 0}}},
      {0,
       kSceneStageClear,
       500,
       {{goal, 0, sx + 16.0, sy + 16.0, 1.0, 0}, {kGazou + "mini/PAISEN.bmp", 0, sx, sy - 10.0, 1.0, 0}}},
      {2,
       kSceneStageClear,
       sx,
       {{goal, 0, sx + 16.0, sy + 16.0, 1.0, 0}, {kGazou + "mini/SAKURA.bmp", 0, sx, sy - 30.0, 2.0, 0}}},
      {3,
       kSceneStageClear,
       sx + 0.5,
       {{goal, 0, sx + 16.0, sy + 16.0, 1.0, 0}, {kGazou + "mini/SUMIRE.bmp", 0, sx, sy - 30.0, 2.0, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stage " << c.stage << " scene " << c.funcState);
    game.stageNumber = c.stage;
    game.func_state = c.funcState;
    game.heroine.x = c.heroineX;
    // Fetched after stageNumber is set, since the record belongs to the current stage.
    StageRecord& r = *StageScreen(0);
    fixture::ClearStageRecord(r);
    r.block[6][7] = StageCell{0, 0, 2};
    r.block[8][7] = StageCell{0, 0, 0};
    r.hosei[8][7].code = 1;  // a HARD-only goal block on NORMAL: no block, no partner
    ClearCapturedDrawCalls();
    DrawStageCells();
    ExpectCalls("rotated", c.want);
  }
}

// The stage is part of the input because the carrying heroine and the goal character change
// pictures with it. An empty want means the actor draws nothing.
struct ActorCase {
  const char* name;
  Actor actor;
  int stage;
  std::vector<Picture> want;
};

// Everything else is zero, so the actor is at rest on the ground with no charge, and a case
// changes only the fields it is about.
Actor Make(int kind, double x, double y, int dir) {
  Actor a{};
  a.kind = kind;
  a.x = x;
  a.y = y;
  a.dir = dir;
  a.active = true;
  a.onGround = true;
  return a;
}

// Works on a copy and takes a plain function pointer, so the lambdas passed in cannot capture
// anything.
Actor With(Actor a, void (*change)(Actor&)) {
  change(a);
  return a;
}

const std::string kHeroine = kGazou + "chara/KAEDEdot.bmp";

// The heroine at (100.5, 300.75) is drawn at (100.5, 274) and twice her size.
std::vector<ActorCase> HeroineCases() {
  struct Cell {
    double vy;
    int anim;
    int cell;
  };
  // Falling at exactly 2.0 shows cell 4; the other downward speeds show cell 1 whatever anim is.
  // At rest or rising, the cell is anim / 6, so 5 gives 0, 6 gives 1 and 17 gives 2. It stops at
  // 3: anim 24 would divide to 4 but still shows 3.
  const Cell cells[] = {{2.0, 0, 4}, {1.9, 0, 1}, {2.1, 20, 1}, {0.5, 13, 1},  {0, 0, 0},
                        {0, 1, 0},   {0, 5, 0},   {0, 6, 1},    {0, 11, 1},    {0, 12, 2},
                        {0, 17, 2},  {0, 18, 3},  {0, 24, 3},   {-1.5, 12, 2}, {-2.0, 3, 0}};
  std::vector<ActorCase> cases;
  for (const Cell& c : cells) {
    // Facing alternates with anim, so mirroring is checked on both sides without extra rows.
    Actor a = Make(0, 100.5, 300.75, c.anim % 2);
    a.vy = c.vy;
    a.anim = c.anim;
    cases.push_back({"heroine cell rule", a, 1, {{kHeroine, c.cell, 100.5, 274, 2.0, c.anim % 2}}});
  }
  return cases;
}

// Most rows drop the fraction of y and then apply a fixed offset: 60.5 becomes 60 - 28 = 32 for
// the mole, and 60 - 26 = 34 for kind 5. The goal character's rows give dir the opposite of the
// expected mirroring, so its facing must come from the heroine's position.
std::vector<ActorCase> KindCases() {
  const std::string mole = kGazou + "MOGURADOT.bmp";
  const std::string nene = kGazou + "NENEdot.bmp";
  const std::string roro = kGazou + "RORODOT.bmp";
  return {
      {"carrying on stage 1: the senpai sheet at scale 1",
       With(Make(0, 50, 100.5, 1),
            [](Actor& a) {
              // The carrying sheet follows the same cell rule as the normal one, so a vy of
              // exactly 2.0 picks cell 4 here too.
              a.carrying = true;
              a.vy = 2.0;
            }),
       1,
       {{kGazou + "chara/KAEDE_SENPAI.bmp", 4, 50, 74, 1.0, 1}}},
      {"carrying on stage 0 uses the same sheet",
       With(Make(0, 50, 100.5, 0),
            [](Actor& a) {
              a.carrying = true;
              a.anim = 12;
            }),
       0,
       {{kGazou + "chara/KAEDE_SENPAI.bmp", 2, 50, 74, 1.0, 0}}},
      {"carrying on stage 2: that stage's sheet, scale 2, 10 higher",
       With(Make(0, 50, 100.5, 1),
            [](Actor& a) {
              // Cell 18 / 6 = 3, and y is 100 - 36 = 64 instead of the 74 of stages 0 and 1.
              a.carrying = true;
              a.anim = 18;
            }),
       2,
       {{kGazou + "chara/KAEDE_WAKABA.bmp", 3, 50, 64, 2.0, 1}}},
      {"carrying on stage 15",
       With(Make(0, 50, 100.5, 0),
            [](Actor& a) {
              a.carrying = true;
              a.vy = 0.1;
            }),
       15,
       {{kGazou + "chara/KAEDE_FUMIKO.bmp", 1, 50, 64, 2.0, 0}}},
      {"carrying on a stage beyond the sheets draws nothing",
       With(Make(0, 50, 100.5, 0), [](Actor& a) { a.carrying = true; }),
       55,
       {}},
      {"bomb: never turned, y not rounded",
       Make(2, 40.25, 60.75, 1),
       1,
       {{kGazou + "BOMB.bmp", 0, 40.25, 60.75, 1.0, 0}}},
      {"walker: its own picture by dir",
       Make(3, 40.25, 60.75, 1),
       1,
       {{kGazou + "POTEPOTE.bmp", 0, 40.25, 60.75, 1.0, 1}}},
      {"kind 5: the empty row 5", Make(5, 40, 60.5, 1), 1, {{"", 0, 40, 34, 1.0, 1}}},
      {"still nene shows cell 0 even in the air",
       With(Make(6, 40, 60.5, 1),
            [](Actor& a) {
              // Either change would move a walking character off cell 0; with speed 0 neither has
              // an effect.
              a.onGround = false;
              a.anim = 15;
            }),
       1,
       {{nene, 0, 40, 32, 1.0, 1}}},
      {"moving nene walks",
       With(Make(6, 40, 60.5, 0),
            [](Actor& a) {
              // A negative speed counts as moving too, so anim is used again and 12 gives cell 2.
              a.speed = -1;
              a.anim = 12;
            }),
       1,
       {{nene, 2, 40, 32, 1.0, 0}}},
      {"mole in the air",
       With(Make(1, 40, 60.5, 0), [](Actor& a) { a.onGround = false; }),
       1,
       {{mole, 3, 40, 32, 1.0, 0}}},
      {"mole landing pause",
       With(Make(1, 40, 60.5, 1),
            [](Actor& a) {
              // The landing pause wins over the walk: anim 5 alone would give cell 1.
              a.landTimer = 1;
              a.anim = 5;
            }),
       1,
       {{mole, 4, 40, 32, 1.0, 1}}},
      {"mole anim 0", Make(1, 40, 60.5, 1), 1, {{mole, 0, 40, 32, 1.0, 1}}},
      {"mole anim 1", With(Make(1, 40, 60.5, 1), [](Actor& a) { a.anim = 1; }), 1, {{mole, 1, 40, 32, 1.0, 1}}},
      {"mole anim 11", With(Make(1, 40, 60.5, 1), [](Actor& a) { a.anim = 11; }), 1, {{mole, 1, 40, 32, 1.0, 1}}},
      {"mole anim 12", With(Make(1, 40, 60.5, 1), [](Actor& a) { a.anim = 12; }), 1, {{mole, 2, 40, 32, 1.0, 1}}},
      {"a kind without a rule uses its own row",
       With(Make(12, 40, 60.5, 1), [](Actor& a) { a.anim = 3; }),
       1,
       {{kGazou + "chara/KAEDE_WAKABA.bmp", 1, 40, 32, 1.0, 1}}},
      {"goal character on stage 1 faces the heroine on its left",
       Make(7, 40, 60.5, 0),
       1,
       {{kGazou + "mini/PAISEN.bmp", 0, 40, 66, 1.0, 1}}},
      {"goal character on stage 0", Make(7, 10, 60.5, 1), 0, {{kGazou + "mini/PAISEN.bmp", 0, 10, 66, 1.0, 0}}},
      {"goal character on stage 2 mirrors the other way",
       Make(7, 40, 60.5, 0),
       2,
       {{kGazou + "mini/SAKURA.bmp", 0, 40, 44, 2.0, 0}}},
      {"goal character on stage 2 at the heroine's x",
       Make(7, 20, 60.5, 0),
       2,
       {{kGazou + "mini/SAKURA.bmp", 0, 20, 44, 2.0, 1}}},
      {"roro charging from the ground",
       Make(4, 40, 60.5, 1),
       1,
       {{roro, 1, 40, 32, 1.0, 1},
        {kGazou + "BEAM_B.bmp", 0, 40, 32, 0.0, 0},
        {kGazou + "BEAM_A.bmp", 0, 40, 32, 1.0, 0}}},
      {"roro with charge 12",
       With(Make(4, 40, 60.5, 0), [](Actor& a) { a.charge = 12; }),
       1,
       {{roro, 1, 40, 32, 1.0, 0},
        {kGazou + "BEAM_B.bmp", 0, 40, 32, 12 / 105.0, 0},
        {kGazou + "BEAM_A.bmp", 2, 40, 32, 1.0, 0}}},
      {"roro that has left the ground",
       With(Make(4, 40, 60.5, 1), [](Actor& a) { a.charge = -1; }),
       1,
       {{roro, 2, 40, 32, 1.0, 1}}},
      {"kind 60 has no picture", Make(60, 40, 60.5, 1), 1, {}},
      {"negative kind has no picture", Make(-4, 40, 60.5, 1), 1, {}},
      {"huge kind has no picture", Make(1 << 30, 40, 60.5, 1), 1, {}},
  };
}

TEST_F(RenderTest, EachKindsPicture) {
  std::vector<ActorCase> cases = HeroineCases();
  for (ActorCase& c : KindCases()) cases.push_back(c);
  // At x 20 she stands left of the goal characters at 40, right of the one at 10 and level with
  // the one at 20, which covers each side and the tie.
  Actor heroine = Make(0, 20, 300, 0);
  for (const ActorCase& c : cases) {
    SCOPED_TRACE(c.name);
    game.stageNumber = c.stage;
    ClearCapturedDrawCalls();
    DrawActor(c.actor, heroine);
    ExpectCalls("rotatedF", c.want);
  }
}

// The scroll moves every character; x keeps its fraction through the float door.
TEST_F(RenderTest, CharactersFollowTheScroll) {
  // 640 - 600.1 is about 39.9, which single precision cannot hold exactly, so the exact comparison
  // below fails if the value skips the conversion to float.
  game.scroll[0] = 640;
  DrawActor(Make(2, -600.1, 50, 0), game.heroine);
  ASSERT_EQ(CapturedDrawCalls().size(), 1u);
  EXPECT_EQ(CapturedDrawCalls()[0].x, static_cast<double>(static_cast<float>(640 - 600.1)));
  EXPECT_EQ(CapturedDrawCalls()[0].y, 50.0);
}

TEST_F(RenderTest, PlaySceneIsSkyBlocksCharactersThenHeroine) {
  game.stages[1].block[0][0] = StageCell{1, 0, 0};
  game.actors[0] = Make(1, 100, 100, 0);
  game.actors[1] = Make(2, 200, 100, 0);
  // An inactive slot is skipped, and the search must not stop there, because slot 199 is still
  // expected.
  game.actors[1].active = false;
  game.actors[199] = Make(3, 300, 100, 0);
  game.heroine = Make(0, 320, 400, 0);
  DrawPlayScene();
  const std::vector<DrawCall>& calls = CapturedDrawCalls();
  // Sky, one block, two active characters and the heroine make five; the assertion also guards the
  // indexing below.
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].op, "box");
  EXPECT_EQ(calls[0].x, 0);
  EXPECT_EQ(calls[0].y, 0);
  EXPECT_EQ(calls[0].x2, 640);
  EXPECT_EQ(calls[0].y2, 480);
  EXPECT_EQ(calls[0].colour, 0x6EDCFFu);
  EXPECT_EQ(calls[0].filled, 1);
  EXPECT_EQ(calls[1].image, kGazou + "block01.bmp");
  EXPECT_EQ(calls[2].image, kGazou + "MOGURADOT.bmp");
  EXPECT_EQ(calls[3].image, kGazou + "POTEPOTE.bmp");
  EXPECT_EQ(calls[3].x, 300);
  EXPECT_EQ(calls[4].image, kHeroine);
  // A point clear of every picture, to show that the sky was really painted and not only logged.
  EXPECT_EQ(ReadPixel(600, 10), 0x6EDCFFu);
}

// She faces right (dir 1), yet the picture must not be mirrored. Scrolling gives x = -300.5 + 640
// = 339.5, and y is 200 - 28 = 172.
TEST_F(RenderTest, ClearPoseFacesTheViewer) {
  game.scroll[0] = 640;
  Actor h = Make(0, -300.5, 200.5, 1);
  DrawHeroineClearPose(h);
  ExpectCalls("rotatedF", {{kHeroine, 5, 339.5, 172, 2.0, 0}});
}

// Any vertical speed keeps her upright. At vy 0 she is turned by 1.5 and moved 20 down, with x
// shifted 20 right when facing left and 20 left when facing right; the sign of the angle follows
// dir.
TEST_F(RenderTest, MissPoseLiesOnItsSideWhenStill) {
  struct Case {
    const char* name;
    double vy;
    int dir;
    Picture want;
  };
  // Upright at (339.5, 172) with the view scrolled by 640.
  const Case cases[] = {
      {"falling, facing left", 3.0, 0, {kHeroine, 4, 339.5, 172, 2.0, 0, 0}},
      {"rising, facing right", -1.0, 1, {kHeroine, 4, 339.5, 172, 2.0, 1, 0}},
      {"still, facing left", 0, 0, {kHeroine, 4, 359.5, 192, 2.0, 0, 1.5}},
      {"still, facing right", 0, 1, {kHeroine, 4, 319.5, 192, 2.0, 1, -1.5}},
  };
  game.scroll[0] = 640;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Actor h = Make(0, -300.5, 200.5, c.dir);
    h.vy = c.vy;
    ClearCapturedDrawCalls();
    DrawHeroineMissPose(h);
    ExpectCalls("rotatedF", {c.want});
  }
}

TEST_F(RenderTest, FloatDoorRoundsToSinglePrecision) {
  // Transparent 0 with mirrored 1 would expose the two flags being swapped.
  DrawRotatedF(0.1, 1e8 + 1, 1.25, 0.5, game.blockImages[1], 0, 1);
  ASSERT_EQ(CapturedDrawCalls().size(), 1u);
  const DrawCall& call = CapturedDrawCalls()[0];
  EXPECT_EQ(call.op, "rotatedF");
  EXPECT_EQ(call.x, static_cast<double>(0.1f));
  EXPECT_EQ(call.y, static_cast<double>(static_cast<float>(1e8 + 1)));
  EXPECT_EQ(call.scale, 1.25);
  EXPECT_EQ(call.angle, 0.5);
  EXPECT_EQ(call.transparent, 0);
  EXPECT_EQ(call.mirrored, 1);
}

}  // namespace
