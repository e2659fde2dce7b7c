// What the screens around play draw: intro, game over, pause menu, miss, clear and the frame rate.
#include "play/Screens.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/text/Text.h"
#include "platform/video/DrawLog.h"
#include "platform/video/Graphics.h"
#include "play/Medals.h"
#include "play/Motion.h"
#include "play/PlayFlowFixtures.h"
#include "support/TestSupport.h"

namespace {

// These are compared with the logged colour of a call, so they must stay equal to the
// ColourFromRgb values that SetUp stores in game.colours.
constexpr unsigned int kWhiteRgb = 0xFFFFFF;
constexpr unsigned int kGreyRgb = 0x808080;
constexpr unsigned int kRedRgb = 0xFF0000;

// Recording is switched by free functions and outlasts a test object, so SetUp empties the log
// before switching it on, and TearDown switches it off and empties it again for whatever test runs
// next.
class ScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartFixtureStage(1);
    game.colours[kWhite] = ColourFromRgb(255, 255, 255);
    game.colours[kRed] = ColourFromRgb(255, 0, 0);
    game.colours[kGrey] = ColourFromRgb(128, 128, 128);
    // The size 32 is what ExpectText demands of every text call; change both together.
    game.fonts[kFont32] = CreateFontHandle("ＭＳ ゴシック", 32, 8);
    ClearCapturedDrawCalls();
    CaptureDrawCalls(true);
  }
  void TearDown() override {
    CaptureDrawCalls(false);
    ClearCapturedDrawCalls();
  }
  HeadlessKit kit;
};

void ExpectText(const DrawCall& call, const char* text, int x, int y, unsigned int colour) {
  EXPECT_EQ(call.op, "text");
  EXPECT_EQ(call.text, text);
  EXPECT_EQ(call.x, x);
  EXPECT_EQ(call.y, y);
  EXPECT_EQ(call.colour, colour);
  EXPECT_EQ(call.fontSize, 32);
}

// x2 and y2 are the opposite corner, not a size: the pause bar from 100, 220 to 540, 260 is 440
// wide and 40 high.
void ExpectBox(const DrawCall& call, int x, int y, int x2, int y2, unsigned int colour) {
  EXPECT_EQ(call.op, "box");
  EXPECT_EQ(call.x, x);
  EXPECT_EQ(call.y, y);
  EXPECT_EQ(call.x2, x2);
  EXPECT_EQ(call.y2, y2);
  EXPECT_EQ(call.filled, 1);
  EXPECT_EQ(call.colour, colour);
}

// Position, scale and angle are compared exactly, without a tolerance, so expected values should
// be ones a double holds exactly, such as 2.0 or -1.5.
void ExpectPicture(const DrawCall& call, double x, double y, double scale, double angle, int mirrored) {
  EXPECT_EQ(call.op, "rotatedF");
  EXPECT_EQ(call.x, x);
  EXPECT_EQ(call.y, y);
  EXPECT_EQ(call.scale, scale);
  EXPECT_EQ(call.angle, angle);
  EXPECT_EQ(call.transparent, 1);
  EXPECT_EQ(call.mirrored, mirrored);
}

TEST_F(ScreensTest, TheIntroShowsTheStageAndTheLives) {
  game.heroine.lives = 10;
  DrawStageIntro();
  const std::vector<DrawCall>& calls = CapturedDrawCalls();
  ASSERT_EQ(calls.size(), 3u);
  ExpectPicture(calls[0], 220, 210, 2.0, 0.0, 1);
  // The gap after the sign is a full-width space; an ASCII space would fail the comparison.
  ExpectText(calls[1], "×　10", 270, 200, kWhiteRgb);
  ExpectText(calls[2], "STAGE　1", 220, 150, kWhiteRgb);
}

TEST_F(ScreensTest, TheIntroOfTheOwnStageShowsStageZero) {
  game.stageNumber = 0;
  game.heroine.lives = 0;
  DrawStageIntro();
  const std::vector<DrawCall>& calls = CapturedDrawCalls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[1].text, "×　0");
  EXPECT_EQ(calls[2].text, "STAGE　0");
}

TEST_F(ScreensTest, GameOverShowsTheStageWhereTheGameEnded) {
  game.stageNumber = 3;
  DrawGameOver();
  const std::vector<DrawCall>& calls = CapturedDrawCalls();
  ASSERT_EQ(calls.size(), 3u);
  ExpectPicture(calls[0], 180, 215, 1.0, -1.5, 1);
  ExpectText(calls[1], "STAGE　3", 220, 150, kWhiteRgb);
  ExpectText(calls[2], "GAME OVER", 220, 200, kWhiteRgb);
}

TEST_F(ScreensTest, ThePauseMenuHighlightsTheChosenLine) {
  // Choice 5 lies outside the menu's two lines and must still light one: whatever is tested here
  // other than 0 highlights the second line.
  const struct {
    int choice;
    unsigned int continueColour, giveUpColour;
  } cases[] = {{0, kWhiteRgb, kGreyRgb}, {1, kGreyRgb, kWhiteRgb}, {5, kGreyRgb, kWhiteRgb}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choice);
    // The log keeps growing until it is cleared; without this the second case would find 6 calls
    // instead of 3.
    ClearCapturedDrawCalls();
    game.pauseChoice = c.choice;
    DrawPauseMenu();
    const std::vector<DrawCall>& calls = CapturedDrawCalls();
    ASSERT_EQ(calls.size(), 3u);
    ExpectBox(calls[0], 100, 220, 540, 260, kRedRgb);
    ExpectText(calls[1], "続ける", 150, 220, c.continueColour);
    ExpectText(calls[2], "あきらめる", 350, 220, c.giveUpColour);
  }
}

TEST_F(ScreensTest, TheFrameRateShowsOnlyOnceABlockHasBeenMeasured) {
  DrawFrameRate(0, 465);
  EXPECT_TRUE(CapturedDrawCalls().empty());
  // The text is 1000 divided by the average: 16.67 ms gives 60.0, and 20 ms below gives 50.0. Both
  // calls stay in one log, in drawing order.
  game.averageFrameMs = 1000.0 / 60.0;
  DrawFrameRate(0, 465);
  game.averageFrameMs = 20.0;
  DrawFrameRate(0, 465);
  const std::vector<DrawCall>& calls = CapturedDrawCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].text, "[60.0]");
  EXPECT_EQ(calls[0].x, 0);
  EXPECT_EQ(calls[0].y, 465);
  EXPECT_EQ(calls[0].colour, kWhiteRgb);
  EXPECT_EQ(calls[1].text, "[50.0]");
}

struct SceneCase {
  const char* name;
  void (*draw)();
  unsigned int ground;
  int mirrored;      // of the heroine's pose, facing right
  const char* time;  // the try's time, drawn after the pose on the clear screen
};

// Each screen: its ground, the stage, every active character in table order, the heroine's pose; the clear
// screen then says the try's time on its panel, a new best, and the medal against a target.
TEST_F(ScreensTest, MissAndClearScreensDrawTheirGroundTheCharactersAndThePose) {
  // 340 frames at 60 a second are 5.666... seconds, and the expected text cuts this to 5.66
  // instead of rounding up to 5.67.
  const SceneCase cases[] = {
      {"miss", DrawMissScene, 0xFF8080, 1, nullptr},
      {"clear", DrawClearScene, 0x6EDCFF, 0, "タイム　0:05.66"},
  };
  for (const SceneCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClearCapturedDrawCalls();
    Actor& h = PlaceHeroine(300, 300);
    h.vy = 3.0;
    game.scroll[0] = 40;
    PlaceActor(0, kKindMole, 100, 100);
    // If this inactive slot were drawn, a call at x 190 would come between the two expected ones
    // and raise the count.
    PlaceActor(1, kKindMole, 150, 100).active = false;
    PlaceActor(2, kKindMole, 200, 100);
    game.lastTryFrames = 340;
    game.lastTryNewBest = false;
    c.draw();
    const std::vector<DrawCall>& calls = CapturedDrawCalls();
    // Ground, two active characters and the pose make 4 calls; the clear screen adds the panel and
    // the time. The assertion also guards the indexing below.
    ASSERT_EQ(calls.size(), c.time ? 6u : 4u);
    if (c.time) {
      EXPECT_EQ(calls[4].op, "box");
      EXPECT_EQ(calls[5].text, c.time);
      EXPECT_TRUE(calls[4].x < calls[5].x && calls[4].x2 > calls[5].x + calls[5].w) << "the panel is behind the time";
    }
    ExpectBox(calls[0], 0, 0, 640, 480, c.ground);
    // World x plus the scroll of 40: 100 becomes 140, and 200 becomes 240 in the next line.
    EXPECT_EQ(calls[1].x, 140);
    EXPECT_EQ(calls[2].x, 240);
    // The heroine scrolls too, 300 + 40 = 340, and her picture's centre is 28 above her feet, 300
    // - 28 = 272; her vy of 3 adds nothing.
    ExpectPicture(calls[3], 340, 272, 2.0, 0.0, c.mirrored);
  }
  ClearCapturedDrawCalls();
  game.lastTryNewBest = true;
  DrawClearScene();
  EXPECT_EQ(CapturedDrawCalls().back().text, "ベストタイム　こうしん！");
  // With a target the medal line comes last, louder when the medal beats the best's.
  struct MedalCase {
    int medal;
    bool isNew;
    const char* text;
  };
  const MedalCase medals[] = {{kGold, true, "あたらしいメダル　ゴールド！"},
                              {kSilver, false, "メダル　シルバー"},
                              {kNoMedal, false, "メダル　メダルなし"}};
  // Time and target stay the same for all three medals, so the wording has to come from
  // lastTryMedal and lastTryNewMedal, not from comparing frames again. The new best is still set,
  // which is why the last call is the one examined.
  game.lastTryTarget = 340;
  for (const MedalCase& m : medals) {
    ClearCapturedDrawCalls();
    game.lastTryMedal = m.medal;
    game.lastTryNewMedal = m.isNew;
    DrawClearScene();
    EXPECT_EQ(CapturedDrawCalls().back().text, m.text);
  }
  // The game state is global, so the target is put back to 0 rather than left for later code.
  game.lastTryTarget = 0;
}

}  // namespace
