// The title: cursor, stage and difficulty rules, what it draws, and its row's decide and music.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "menu/Title.h"
#include "menu/TitleRow.h"
#include "platform/audio/Sound.h"
#include "platform/text/Text.h"
#include "platform/video/DrawLog.h"
#include "state/GameState.h"
#include "story/SoundFixture.h"
#include "support/TestSupport.h"

namespace {

// ---- Cursor, stage and difficulty ---------------------------------------------------------------

struct TitleCase {
  const char* name;
  int normalCleared;  // progress entry 1
  int hardCleared;    // progress entry 2
  int difficulty;
  // Which menu line is selected: 0 is START, 1 is STAGE, 2 is CONFIG. Up and Down wrap at both
  // ends, so Up from 0 gives 2.
  int cursor;
  // The highest stage on offer is the played difficulty's cleared count plus one, capped at 15.
  // With 3 cleared it is 4, with 20 cleared it is 15. A stage of 0 is a valid start too: Right
  // takes it to 1, Left to that limit.
  int stage;
  // Buttons set as newly pressed in the same frame. Rows with two of them fix the precedence,
  // which runs Up, Down, Right, Left; the loser has no effect at all.
  std::vector<ButtonId> pressed;
  int expectedCursor;
  int expectedStage;
  int expectedDifficulty;
};

// On the START line the two directions open at different values of progress entry 1: Right
// switches the difficulty at 4, Left at 15, and neither works at the other's value. On the STAGE
// line the count comes from the entry of the current difficulty. With entries 3 and 1 on HARD the
// limit is 2, so Right from stage 2 wraps to 1 although NORMAL would allow 4.
const TitleCase kTitleCases[] = {
    {"up on START goes to CONFIG", 0, 0, 1, 0, 1, {Up}, 2, 1, 1},
    {"down on CONFIG goes to START", 0, 0, 1, 2, 1, {Down}, 0, 1, 1},
    {"down on START goes to STAGE", 0, 0, 1, 0, 1, {Down}, 1, 1, 1},
    {"new player: right on stage 1 stays 1", 0, 0, 1, 1, 1, {Right}, 1, 1, 1},
    {"new player: left on stage 1 stays 1", 0, 0, 1, 1, 1, {Left}, 1, 1, 1},
    {"three cleared: right 1 to 2", 3, 0, 1, 1, 1, {Right}, 1, 2, 1},
    {"three cleared: right 4 wraps to 1", 3, 0, 1, 1, 4, {Right}, 1, 1, 1},
    {"three cleared: left 1 wraps to 4", 3, 0, 1, 1, 1, {Left}, 1, 4, 1},
    {"three cleared: left 3 to 2", 3, 0, 1, 1, 3, {Left}, 1, 2, 1},
    {"the limit follows the difficulty played", 3, 1, 2, 1, 2, {Right}, 1, 1, 2},
    {"left below 1 goes to the limit on HARD", 3, 1, 2, 1, 1, {Left}, 1, 2, 2},
    {"right never passes 15", 20, 0, 1, 1, 15, {Right}, 1, 1, 1},
    {"left wraps to 15 at most", 20, 0, 1, 1, 1, {Left}, 1, 15, 1},
    {"stage 0 after a self-made stage: right makes 1", 3, 0, 1, 1, 0, {Right}, 1, 1, 1},
    {"stage 0 after a self-made stage: left makes the limit", 3, 0, 1, 1, 0, {Left}, 1, 4, 1},
    {"stage 0, new player: left makes 1", 0, 0, 1, 1, 0, {Left}, 1, 1, 1},
    {"START below 4 ignores right", 3, 0, 1, 0, 1, {Right}, 0, 1, 1},
    {"START below 4 ignores left", 3, 0, 1, 0, 1, {Left}, 0, 1, 1},
    {"4 opens right: NORMAL to HARD", 4, 0, 1, 0, 1, {Right}, 0, 1, 2},
    {"4 opens right: HARD wraps to NORMAL", 4, 0, 2, 0, 1, {Right}, 0, 1, 1},
    {"4 does not open left", 4, 0, 1, 0, 1, {Left}, 0, 1, 1},
    {"15 opens left: NORMAL wraps to HARD", 15, 0, 1, 0, 1, {Left}, 0, 1, 2},
    {"15 opens left: HARD to NORMAL", 15, 0, 2, 0, 1, {Left}, 0, 1, 1},
    {"15 does not open right", 15, 0, 1, 0, 1, {Right}, 0, 1, 1},
    {"CONFIG ignores right and left", 3, 0, 1, 2, 2, {Right}, 2, 2, 1},
    {"up wins over down", 3, 0, 1, 1, 2, {Up, Down}, 0, 2, 1},
    {"down wins over right", 3, 0, 1, 1, 2, {Down, Right}, 2, 2, 1},
    {"right wins over left", 3, 0, 1, 1, 2, {Right, Left}, 1, 3, 1},
};

TEST(UpdateTitle, CursorStageAndDifficulty) {
  for (const TitleCase& c : kTitleCases) {
    // Each row starts from a fresh state, since buttons and progress set by the row before would
    // otherwise carry over.
    ResetGameState();
    game.progress[1] = c.normalCleared;
    game.progress[2] = c.hardCleared;
    game.difficulty = c.difficulty;
    game.titleCursor = c.cursor;
    game.stageNumber = c.stage;
    for (ButtonId id : c.pressed) game.buttons[0][id] = 1;
    UpdateTitle();
    EXPECT_EQ(game.titleCursor, c.expectedCursor) << c.name;
    EXPECT_EQ(game.stageNumber, c.expectedStage) << c.name;
    EXPECT_EQ(game.difficulty, c.expectedDifficulty) << c.name;
  }
}

TEST(UpdateTitle, StageLineCyclesThroughTheClearedStagesAndOne) {
  ResetGameState();
  game.progress[1] = 3;
  game.difficulty = 1;
  game.titleCursor = 1;
  game.stageNumber = 1;
  std::vector<int> right, left;
  // The button stays at 1 through the loop, so each call of UpdateTitle counts as one more new
  // press. With three cleared the limit is 4, and four presses come back to stage 1, which is also
  // where the Left loop has to begin.
  game.buttons[0][Right] = 1;
  for (int i = 0; i < 4; ++i) {
    UpdateTitle();
    right.push_back(game.stageNumber);
  }
  // Right has to be released first: it takes precedence over Left, so the second loop would
  // otherwise go on counting upwards.
  game.buttons[0][Right] = 0;
  game.buttons[0][Left] = 1;
  for (int i = 0; i < 4; ++i) {
    UpdateTitle();
    left.push_back(game.stageNumber);
  }
  EXPECT_EQ(right, (std::vector<int>{2, 3, 4, 1}));
  EXPECT_EQ(left, (std::vector<int>{4, 3, 2, 1}));
}

TEST(UpdateTitle, HeldDirectionsDoNothing) {
  ResetGameState();
  game.progress[1] = 3;
  game.titleCursor = 1;
  game.stageNumber = 2;
  game.difficulty = 1;
  // A button value of 1 is a new press and 2 is one still held. The cursor and the stage both
  // start in the middle of their ranges, so a step in either direction would change a checked
  // value.
  for (ButtonId id : {Up, Down, Right, Left}) game.buttons[0][id] = 2;
  UpdateTitle();
  EXPECT_EQ(game.titleCursor, 1);
  EXPECT_EQ(game.stageNumber, 2);
}

// A difficulty outside the progress table reads as nothing cleared.
TEST(UpdateTitle, DifficultyOutsideTheProgressTableReadsAsZero) {
  ResetGameState();
  game.progress[1] = 3;
  game.difficulty = 1000;
  game.titleCursor = 1;
  game.stageNumber = 1;
  // With nothing cleared the limit is 1, so Left from stage 1 wraps to 1 again. Had the three
  // clears of entry 1 been used, the result would be 4.
  game.buttons[0][Left] = 1;
  UpdateTitle();
  EXPECT_EQ(game.stageNumber, 1);
}

// ---- Drawing ------------------------------------------------------------------------------------

class TitleScreen : public testing::Test {
 protected:
  // DrawTitle takes its colours and font from the game state, so they are filled in after the
  // reset. The two colours differ so that a test can tell the selected line from the others.
  // Clearing comes last, leaving the log empty when the test body starts.
  void SetUp() override {
    ResetGameState();
    game.colours[kWhite] = 0xFFFFFF;
    game.colours[kGrey] = 0x808080;
    game.fonts[kFont32] = CreateFontHandle("ＭＳ ゴシック", 32, 8);
    game.stageNumber = 1;
    game.difficulty = 1;
    CaptureDrawCalls(true);
    ClearCapturedDrawCalls();
  }
  void TearDown() override {
    CaptureDrawCalls(false);
    ClearCapturedDrawCalls();
  }

  // Keeps the calls in the order they were drawn; the tests below rely on that when they pick a
  // call by index.
  std::vector<DrawCall> Calls(const char* op) const {
    std::vector<DrawCall> out;
    for (const DrawCall& call : CapturedDrawCalls()) {
      if (call.op == op) out.push_back(call);
    }
    return out;
  }
  HeadlessKit kit_;
};

TEST_F(TitleScreen, SkyNameAndMenuLines) {
  game.titleCursor = 1;
  game.stageNumber = 7;
  DrawTitle();
  const std::vector<DrawCall> all = CapturedDrawCalls();
  ASSERT_FALSE(all.empty());
  // The sky covers the whole 640 by 480 screen, so it has to be the first call; drawn later it
  // would hide what came before it.
  EXPECT_EQ(all[0].op, "box");
  EXPECT_EQ(all[0].colour, 0x6EDCFFu);
  EXPECT_EQ((std::vector<int>{static_cast<int>(all[0].x), static_cast<int>(all[0].y), all[0].x2, all[0].y2}),
            (std::vector<int>{0, 0, 640, 480}));
  const std::vector<DrawCall> texts = Calls("text");
  ASSERT_EQ(texts.size(), 4u);
  struct Expected {
    const char* text;
    int x, y;
    // White marks the game's name and the selected line, grey the other lines. With the cursor at
    // 1 only the STAGE line of the three is white.
    unsigned int colour;
  } expected[] = {{"かえでフワリング", 135, 115, 0xFFFFFF},
                  {"ＳＴＡＲＴ", 260, 265, 0x808080},
                  {"ＳＴＡＧＥ　7", 230, 300, 0xFFFFFF},
                  {"コンフィグ", 260, 335, 0x808080}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(texts[i].text, expected[i].text);
    EXPECT_EQ(texts[i].x, expected[i].x) << expected[i].text;
    EXPECT_EQ(texts[i].y, expected[i].y) << expected[i].text;
    EXPECT_EQ(texts[i].colour, expected[i].colour) << expected[i].text;
    EXPECT_EQ(texts[i].fontSize, 32) << expected[i].text;
  }
}

// The value must be exactly 4: at 15 the line reads START again, even though Left can switch the
// difficulty there.
TEST_F(TitleScreen, StartLineNamesTheDifficultyOnlyWhenEntryOneIsFour) {
  struct Case {
    int normalCleared;
    int difficulty;
    const char* text;
  } cases[] = {
      {0, 1, "ＳＴＡＲＴ"}, {3, 2, "ＳＴＡＲＴ"}, {4, 1, "ＮＯＲＭＡＬ"}, {4, 2, "ＨＡＲＤ"}, {15, 2, "ＳＴＡＲＴ"}};
  for (const Case& c : cases) {
    // Captured calls pile up from one DrawTitle to the next. Without this, index 1 below would
    // still be the START line of the first case.
    ClearCapturedDrawCalls();
    game.progress[1] = c.normalCleared;
    game.difficulty = c.difficulty;
    DrawTitle();
    EXPECT_EQ(Calls("text").at(1).text, c.text) << c.normalCleared << "/" << c.difficulty;
  }
}

// The sixteen backdrop sprites in their order, then the heroine as the cursor, all centred.
TEST_F(TitleScreen, BackdropSpritesAndCursor) {
  for (int row = 0; row < kSpriteRows; ++row) game.spriteCells[row][0] = 0;
  game.titleCursor = 2;
  DrawTitle();
  const std::vector<DrawCall> sprites = Calls("rotated");
  struct Expected {
    int x, y;
    // Angles are compared exactly. The long value is 0.9 as a float widened to double, so writing
    // plain 0.9 here would not match.
    double scale, angle;
    int mirrored;
  } expected[] = {
      {120, 130, 1, 0, 0}, {460, 130, 1, 0, 1}, {160, 60, 2, 0, 0},  {320, 60, 2, 0, 0},
      {480, 60, 2, 0, 0},  {80, 180, 2, 0, 0},  {240, 180, 2, 0, 0}, {-40, 520, 16, 0.8999999761581421, 0},
      {400, 180, 2, 0, 0}, {480, 180, 2, 0, 0}, {560, 180, 2, 0, 0}, {200, 420, 2, 0, 0},
      {320, 420, 2, 0, 0}, {440, 420, 2, 0, 0}, {540, 300, 2, 0, 0}, {600, 300, 2, 0, 0},
      {200, 350, 2, 0, 1},  // the cursor on the CONFIG line
  };
  // Sixteen backdrop sprites and one cursor. The cursor comes last, so it lies over the backdrop,
  // 15 below its line's text position: CONFIG is drawn at 335, the cursor at 350.
  ASSERT_EQ(sprites.size(), 17u);
  for (int i = 0; i < 17; ++i) {
    EXPECT_EQ(sprites[i].x, expected[i].x) << "sprite " << i;
    EXPECT_EQ(sprites[i].y, expected[i].y) << "sprite " << i;
    EXPECT_EQ(sprites[i].scale, expected[i].scale) << "sprite " << i;
    EXPECT_EQ(sprites[i].angle, expected[i].angle) << "sprite " << i;
    EXPECT_EQ(sprites[i].mirrored, expected[i].mirrored) << "sprite " << i;
    EXPECT_EQ(sprites[i].transparent, 1) << "sprite " << i;
  }
}

// ---- The row --------------------------------------------------------------------------------------

class TitleRow : public TitleScreen {
 protected:
  void SetUp() override {
    TitleScreen::SetUp();
    std::filesystem::create_directories(dir_ / "stage");
    game.func_state = kSceneTitle;
    // This flag and the quit target start at values a game start must change, to false and 1.
    // Opening the configuration has to leave both as they are, so the two paths can be told apart.
    game.checkpointReached = true;
    game.quitTarget = 51;
  }
  TempDir dir_;
  // Built from the path of dir_, so it must be declared after it. Members are destroyed in reverse
  // order, which also ends this one before the folder's own object goes.
  ScopedWorkdir cd_{dir_.path()};
};

TEST_F(TitleRow, DecideStartsAGameOrOpensTheConfiguration) {
  struct Case {
    int cursor;
    int nextScene;
    int quitTarget;
    int configMenuCursor;
  } cases[] = {{0, kSceneGameStart, 1, 1}, {1, kSceneGameStart, 1, 1}, {2, kSceneConfigMenu, 51, 0}};
  for (const Case& c : cases) {
    // Called again by hand because the previous case has already left the title scene and may have
    // changed the flag and the quit target. It must come before the case's own values, which its
    // reset would wipe out.
    SetUp();
    // Starts at 1 so that the configuration path shows its reset to 0, while starting a game
    // leaves the 1 alone.
    game.configMenuCursor = 1;
    game.titleCursor = c.cursor;
    game.buttons[0][Button1] = 1;
    RunTitleRow();
    EXPECT_EQ(game.func_state, c.nextScene) << "cursor " << c.cursor;
    EXPECT_EQ(game.quitTarget, c.quitTarget) << "cursor " << c.cursor;
    EXPECT_EQ(game.checkpointReached, c.nextScene != kSceneGameStart) << "cursor " << c.cursor;
    EXPECT_EQ(game.configMenuCursor, c.configMenuCursor) << "cursor " << c.cursor;
  }
}

TEST_F(TitleRow, StartingAGameReadsTheStoryStages) {
  StageRecord record = {};
  record.block[3][4].code = 7;
  // The file is the record's raw memory, from its first byte to one past its last, so it follows
  // the layout of StageRecord in this build. One marked block is enough to show that stage5.dat
  // ends up in entry 5 of the stages.
  WriteBytes(dir_ / "stage/stage5.dat", std::vector<unsigned char>(reinterpret_cast<unsigned char*>(&record),
                                                                   reinterpret_cast<unsigned char*>(&record + 1)));
  game.titleCursor = 0;
  game.buttons[0][Button1] = 1;
  RunTitleRow();
  EXPECT_EQ(game.stages[5].block[3][4].code, 7);
}

// The decide is judged on the cursor as it stood; the update and the drawing still run that frame.
TEST_F(TitleRow, TheFrameThatDecidesStillUpdatesAndDraws) {
  game.titleCursor = 2;
  game.buttons[0][Button1] = 1;
  // Down moves the cursor from 2 to 0 in the same frame. If the decide were judged after the
  // update, it would see START and begin a game instead of opening the configuration.
  game.buttons[0][Down] = 1;
  RunTitleRow();
  EXPECT_EQ(game.func_state, kSceneConfigMenu);
  EXPECT_EQ(game.titleCursor, 0);
  bool cursorOnStart = false;
  // The START line's text is at 265, which puts the cursor at 280. Position and mirroring together
  // tell it from the backdrop sprites.
  for (const DrawCall& call : Calls("rotated")) cursorOnStart |= call.x == 200 && call.y == 280 && call.mirrored == 1;
  EXPECT_TRUE(cursorOnStart) << "the drawing shows the cursor where this frame's update left it";
}

TEST_F(TitleRow, HeldDecideDoesNothing) {
  game.buttons[0][Button1] = 2;
  RunTitleRow();
  EXPECT_EQ(game.func_state, kSceneTitle);
}

TEST_F(TitleRow, PlaysTheTitleMusicAndStopsTheRest) {
  LoadFixtureSounds(dir_.path());
  for (int slot : {kSoundJump, kSoundPoka, kSoundStage, kSoundConversation}) {
    // Looped, so that none of them can run out by itself: silence after the row has run means the
    // row stopped them.
    PlaySoundHandle(game.sounds[slot], kPlayLoop);
  }
  RunTitleRow();
  EXPECT_EQ(IsSoundPlaying(game.sounds[kSoundTitle]), 1);
  for (int slot : {kSoundJump, kSoundPoka, kSoundStage, kSoundConversation}) {
    EXPECT_EQ(IsSoundPlaying(game.sounds[slot]), 0) << "slot " << slot;
  }
}

}  // namespace
