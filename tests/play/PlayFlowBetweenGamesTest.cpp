// What one game leaves to the next: a clear paused on its landing frame, a checkpoint, and the end of the
// editor's test play, each run through the game from a story stage or from the editor.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "play/Motion.h"
#include "play/PlayFlowFixtures.h"
#include "support/InputScript.h"
#include "support/TestSupport.h"

namespace {

using nlohmann::json;

constexpr int kStoryStage = 2;
constexpr int kFloorRow = 14;  // feet at 448
constexpr int kStartColumn = 2;
// Frame 1 boots, frame 2 starts the game, 60 frames of intro, one of set-up: play begins at frame 64.
constexpr int kUntilStoryPlay = 63;
// From the frame after the decide that starts a test play: the game start, 60 frames of intro, set-up.
constexpr int kUntilTestPlay = 61;
// Rising, then rising while moving right past the partner; then sinking onto the goal, with right held
// and without.
constexpr int kRiseFrames = 40;
constexpr int kSinkFrames = 90;

// One screen: the start on a floor, ねね up in the air, the goal block to the right, and an enemy at the
// far end of the floor.
void BuildStage(int stage) {
  StartFixtureStage(stage);
  PutFloor(kFloorRow);
  PutCharacter(kStartColumn, kFloorRow - 1, 0);
  PutCharacter(6, 9, kKindPartner);
  PutBlock(10, 11, kBlockGoal);
  PutCharacter(18, kFloorRow - 1, kKindMole);
}

// Rise, rise while moving right past the partner, then sink onto the goal block. With a pause frame the
// script ends there, with the pause key going down on that frame over what is held then.
InputScript& RiseCarryLand(InputScript& s, int pauseFrame = 0) {
  const struct {
    int frames;
    const char* keys;
  } parts[] = {{kRiseFrames, "C"}, {kRiseFrames, "C RIGHT"}, {kSinkFrames, "RIGHT"}, {kSinkFrames, ""}};
  for (const auto& part : parts) {
    if (pauseFrame == 0 || s.Frames() + part.frames < pauseFrame) {
      s.Hold(part.frames, part.keys);
      continue;
    }
    if (pauseFrame - 1 > s.Frames()) s.Hold(pauseFrame - 1 - s.Frames(), part.keys);
    const std::string keys = part.keys;
    return s.Hold(1, keys.empty() ? "2" : keys + " 2");
  }
  return s;
}

// From play: let go of every key, choose "あきらめる" and decide.
InputScript& GiveUp(InputScript& s) { return s.Wait(2).Press("RIGHT").Press("C"); }

// From the title: open the editor, choose the slot under the cursor and "遊ぶ".
InputScript& TestPlayFromTitle(InputScript& s) { return s.Press("3").Press("C").Press("RIGHT").Press("C"); }

class PlayFlowBetweenGames : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_ / "save");
    std::filesystem::create_directories(dir_ / "stage");
  }

  // Story stage 2 and editor slot 1 get the same stage; the story stage may have a goal character
  // straight above the start, which she touches as soon as she rises.
  void WriteStages(bool goalCharacterAboveStart) {
    BuildStage(kStoryStage);
    if (goalCharacterAboveStart) PutCharacter(kStartColumn, 11, kKindGoalCharacter);
    WriteStageFile(dir_ / "stage/stage2.dat", FixtureScreen());
    BuildStage(0);
    WriteStageFile(dir_ / "stage/edit1.dat", FixtureScreen());
  }

  // Runs the game on the script, started either on story stage 2 or in the editor.
  std::vector<json> Run(const InputScript& script, bool fromEditor) {
    WriteText(dir_ / "input.txt", script.Text());
    std::vector<std::string> args = {"--headless",
                                     "--workdir",
                                     dir_.path(),
                                     "--input",
                                     dir_ / "input.txt",
                                     "--trace",
                                     dir_ / "trace.jsonl",
                                     "--frames",
                                     std::to_string(script.Frames())};
    if (fromEditor) {
      args.push_back("--editor");
    } else {
      args.insert(args.end(), {"--stage", std::to_string(kStoryStage), "--difficulty", "1"});
    }
    std::string output;
    EXPECT_EQ(RunKaede(args, &output), 0) << output;
    std::vector<json> trace = ReadJsonLines(dir_ / "trace.jsonl");
    EXPECT_EQ(trace.size(), static_cast<size_t>(script.Frames()));
    return trace;
  }

  // The frame on which she lands on the goal with the partner, found by playing the landing out.
  int LandingFrame() {
    InputScript s;
    RiseCarryLand(s.Wait(kUntilStoryPlay));
    const int clear = FirstFrameIn(Run(s, false), kSceneStageClear);
    return clear + 1;  // trace line i holds frame i + 1
  }

  TempDir dir_;
};

// She stands on her start cell, as every try of a stage without a checkpoint begins.
void ExpectOnStartCell(const json& frame) {
  EXPECT_EQ(frame["heroine"]["x"], CellLeft(kStartColumn) + 16);
  EXPECT_EQ(frame["heroine"]["y"], CellTop(kFloorRow));
}

TEST_F(PlayFlowBetweenGames, AClearThePauseTookOverIsForgottenByTheNextGame) {
  struct Case {
    const char* name;
    bool throughEditor;  // the next game is the editor's test play rather than the title's START
  } cases[] = {{"START on the title", false}, {"test play in the editor", true}};
  WriteStages(false);
  const int landing = LandingFrame();
  ASSERT_GT(landing, kUntilStoryPlay);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputScript s;
    RiseCarryLand(s.Wait(kUntilStoryPlay), landing);
    GiveUp(s).Wait(2);
    if (c.throughEditor) {
      TestPlayFromTitle(s);
    } else {
      s.Press("C");
    }
    s.Wait(kUntilTestPlay + 60);
    const std::vector<json> trace = Run(s, false);

    // The pause wins over the clear on the landing frame, and giving up forgets the clear.
    EXPECT_EQ(trace[landing - 1]["func_state"], kScenePause);
    EXPECT_TRUE(trace[landing - 1]["stageCleared"]);
    const int title = FirstFrameIn(trace, kSceneTitle, landing);
    ASSERT_GT(title, landing);
    EXPECT_FALSE(trace[title]["stageCleared"]);

    const int start = FirstFrameIn(trace, kSceneGameStart, title);
    ASSERT_GT(start, title);
    const std::vector<json> next(trace.begin() + start, trace.end());
    EXPECT_EQ(ScenesVisited(next), (std::vector<int>{kSceneGameStart, kSceneStageIntro, kSceneStageSetup, kScenePlay}));
    const int play = FirstFrameIn(next, kScenePlay);
    ASSERT_GT(play, 0);
    ExpectOnStartCell(next[play]);
    EXPECT_FALSE(next.back()["stageCleared"]);
    EXPECT_FALSE(next.back()["heroine"]["carrying"]);
    EXPECT_EQ(next.back()["progress"], json(std::vector<int>(kProgressEntries, 0)));
    EXPECT_EQ(ReadBytes(dir_ / "save/save.dat"), std::vector<unsigned char>(200, 0));
  }
}

TEST_F(PlayFlowBetweenGames, TestPlayStartsOnTheSlotsStartCellAfterAStoryCheckpoint) {
  WriteStages(true);
  InputScript s;
  s.Wait(kUntilStoryPlay).Hold(kRiseFrames, "C").Hold(1, "2");
  GiveUp(s).Wait(2);
  // In the test play she walks right into the enemy, then waits on the retry.
  TestPlayFromTitle(s).Wait(kUntilTestPlay).Hold(300, "RIGHT").Wait(400);
  const std::vector<json> trace = Run(s, false);

  const int pause = FirstFrameIn(trace, kScenePause);
  ASSERT_GT(pause, 0);
  ASSERT_TRUE(trace[pause]["checkpointReached"]);
  const int start = FirstFrameIn(trace, kSceneGameStart, pause);
  ASSERT_GT(start, pause);
  EXPECT_EQ(trace[start]["stageNumber"], 0);
  // The line of the game start's own frame is the one after the decide that chose it.
  EXPECT_FALSE(trace[start + 1]["checkpointReached"]);

  const int firstTry = FirstFrameIn(trace, kScenePlay, start);
  ASSERT_GT(firstTry, start);
  ExpectOnStartCell(trace[firstTry]);
  EXPECT_EQ(trace[firstTry]["scroll"][0], 0);
  const int miss = FirstFrameIn(trace, kSceneMiss, firstTry);
  ASSERT_GT(miss, firstTry);
  const int retry = FirstFrameIn(trace, kScenePlay, miss);
  ASSERT_GT(retry, miss);
  EXPECT_EQ(trace[retry]["heroine"]["lives"], 9);
  ExpectOnStartCell(trace[retry]);
}

TEST_F(PlayFlowBetweenGames, ClearingATestPlayReturnsToItsSlotWithNothingRecorded) {
  BuildStage(0);
  WriteStageFile(dir_ / "stage/edit2.dat", FixtureScreen());
  // A progress file with something in it, to see that the clear leaves it as it is.
  std::vector<unsigned char> progress(200, 0);
  progress[4] = 2;
  WriteBytes(dir_ / "save/save.dat", progress);

  InputScript s;
  s.Wait(2).Press("RIGHT").Press("C").Press("RIGHT").Press("C").Wait(kUntilTestPlay);  // slot 2, "遊ぶ"
  RiseCarryLand(s).Wait(300);
  const std::vector<json> trace = Run(s, true);

  const int start = FirstFrameIn(trace, kSceneGameStart);
  ASSERT_GT(start, 0);
  const std::vector<json> played(trace.begin() + start, trace.end());
  EXPECT_EQ(ScenesVisited(played), (std::vector<int>{kSceneGameStart, kSceneStageIntro, kSceneStageSetup, kScenePlay,
                                                     kSceneStageClear, kSceneSlotList}));
  const int clear = FirstFrameIn(played, kSceneStageClear);
  const int back = FirstFrameIn(played, kSceneSlotList, clear);
  ASSERT_GT(clear, 0);
  EXPECT_EQ(back - clear, 240);
  const json& after = played[back];
  EXPECT_EQ(after["slotCursor"], json::array({1, 0}));
  EXPECT_EQ(after["stageNumber"], 0);
  EXPECT_EQ(after["difficulty"], 1);
  EXPECT_FALSE(after["stageCleared"]);
  EXPECT_FALSE(after["checkpointReached"]);
  EXPECT_EQ(after["progress"][1], 2);
  EXPECT_EQ(after["progress"][2], 0);
  EXPECT_EQ(ReadBytes(dir_ / "save/save.dat"), progress);
}

}  // namespace
