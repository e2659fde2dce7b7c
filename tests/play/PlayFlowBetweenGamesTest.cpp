// What one game leaves to the next: a clear paused on its landing frame, a checkpoint, and the end of the
// editor's test play, each run through the game from a story stage or from the editor.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "play/Motion.h"
#include "play/PlayFlowRuns.h"

namespace {

using nlohmann::json;

class PlayFlowBetweenGames : public PlayFlowRun {};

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
