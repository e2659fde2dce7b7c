// A focus loss belongs to the try it was noted in: each way into a try forgets earlier ones and keeps one of its own
// frame, and a try that a loss paused is kept as a replay that verifies. The losses come from FOCUSLOST in the input
// script, which acts as the window's focus-lost event.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/files/Files.h"
#include "play/PlayFlowRuns.h"

namespace {

using nlohmann::json;

class FocusLoss : public PlayFlowRun {
 protected:
  // The scene of the first play frame after trace line from: the pause when a focus loss carried into it.
  static int FirstPlayFrameScene(const std::vector<json>& trace, int from) {
    const int setUp = FirstFrameIn(trace, kScenePlay, from);  // the frame whose end enters play
    EXPECT_GT(setUp, 0);
    if (setUp < 0 || setUp + 1 >= static_cast<int>(trace.size())) return -1;
    return trace[setUp + 1]["func_state"];
  }
};

// From story stage 2's first play frame: pause, give up and stand on the title.
InputScript& ToTitle(InputScript& s) {
  s.Wait(kUntilStoryPlay).Hold(1, "2");
  return GiveUp(s).Wait(2);
}

TEST_F(FocusLoss, ALossOnTheWayIntoATryPausesItsFirstPlayFrame) {
  const struct Case {
    const char* name;
    bool fromEditor;
    std::function<void(InputScript&)> way;  // ends on the frame after the decide that starts the try
    int scene;  // the way in's last scene before the try, whose first trace line the search starts from (-1: the run's)
    int firstPlayScene;
  } cases[] = {
      {"the game start's own frame", false, [](InputScript& s) { s.Wait(1).Hold(1, "FOCUSLOST"); }, -1, kScenePause},
      {"the title's decide", false, [](InputScript& s) { ToTitle(s).Hold(1, "C FOCUSLOST").Wait(1); }, kSceneTitle,
       kScenePause},
      {"the slot screen's play", true,
       [](InputScript& s) { s.Wait(2).Press("C").Press("RIGHT").Hold(1, "C FOCUSLOST").Wait(1); }, kSceneMakeOrPlay,
       kScenePause},
      {"the intro", false, [](InputScript& s) { s.Wait(20).Hold(1, "FOCUSLOST"); }, -1, kScenePause},
      {"the pause menu's continue", false,
       [](InputScript& s) { s.Wait(kUntilStoryPlay + 5).Hold(1, "2").Wait(2).Hold(1, "C FOCUSLOST").Wait(1); },
       kScenePause, kScenePause},
      {"the title, before its decide", false,
       [](InputScript& s) { ToTitle(s).Hold(1, "FOCUSLOST").Wait(10).Hold(1, "C").Wait(1); }, kSceneTitle, kScenePlay},
      {"the pause menu, before its continue", false,
       [](InputScript& s) {
         s.Wait(kUntilStoryPlay + 5).Hold(1, "2").Hold(1, "FOCUSLOST").Wait(5).Hold(1, "C").Wait(1);
       },
       kScenePause, kScenePlay},
  };
  WriteStages(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputScript s;
    c.way(s);
    s.Wait(kUntilTestPlay + 10);
    const std::vector<json> trace = Run(s, c.fromEditor);
    const int from = c.scene < 0 ? 0 : FirstFrameIn(trace, c.scene);
    ASSERT_GE(from, 0);
    EXPECT_EQ(FirstPlayFrameScene(trace, from), c.firstPlayScene);
  }
}

// The first trace line at or after from whose scene is the one asked for, as the frame number it holds.
int FrameOf(const std::vector<json>& trace, int scene, size_t from = 0) {
  const int line = FirstFrameIn(trace, scene, from);
  EXPECT_GE(line, 0) << "scene " << scene;
  return line + 1;
}

// Walking right into the enemy, a miss; a loss on the miss screen's first frame pauses the retry's first play frame.
// After the pause she carries the partner to the goal, and every replay the run kept verifies.
TEST_F(FocusLoss, ATryThatALossPausedIsKeptAsAReplayThatVerifies) {
  WriteStages(false);
  InputScript walk;
  walk.Wait(kUntilStoryPlay).Hold(300, "RIGHT");
  const int miss = FrameOf(Run(walk, false), kSceneMiss);
  ASSERT_GT(miss, kUntilStoryPlay);

  InputScript s;
  s.Wait(kUntilStoryPlay).Hold(miss - kUntilStoryPlay, "RIGHT").Hold(1, "FOCUSLOST").Wait(400).Press("C");
  RiseCarryLand(s).Wait(300);
  const std::string record = dir_ / "run.txt";
  WriteText(dir_ / "input.txt", s.Text());
  ASSERT_EQ(
      RunKaede({"--headless", "--no-draw", "--workdir", dir_.path(), "--stage", "2", "--input", dir_ / "input.txt",
                "--trace", dir_ / "trace.jsonl", "--record", record, "--frames", std::to_string(s.Frames())}),
      0);
  const std::vector<json> trace = ReadJsonLines(dir_ / "trace.jsonl");
  EXPECT_EQ(FirstPlayFrameScene(trace, miss), kScenePause);
  ASSERT_GT(FirstFrameIn(trace, kSceneStageClear, miss), 0);

  for (const std::string& replay : {record, dir_ / "replays/stage02-normal-best.txt"}) {
    SCOPED_TRACE(replay);
    std::string output;
    EXPECT_EQ(RunKaede({"--verify-replay", replay, "--workdir", dir_.path()}, &output), 0) << output;
  }
  // The kept try holds the loss on its frame 1: the replay's format is the one that knows FOCUSLOST.
  std::string best;
  ASSERT_TRUE(ReadWholeFile(dir_ / "replays/stage02-normal-best.txt", best));
  EXPECT_EQ(best.rfind("# kaede replay 2\n", 0), 0u) << best.substr(0, 40);
  EXPECT_NE(best.find("\n1 FOCUSLOST\n"), std::string::npos);
}

// A loss on the miss screen of the last life is never played out; the replay watched afterwards from the records
// screen starts without it and plays through to its clear.
TEST_F(FocusLoss, ALossBeforeAGameOverDoesNotPauseAWatchedReplay) {
  WriteStages(false);
  InputScript clear;
  RiseCarryLand(clear.Wait(kUntilStoryPlay)).Wait(300);
  Run(clear, false);
  ASSERT_TRUE(FileExists(dir_ / "replays/stage02-normal-best.txt"));

  // Every try walks into the enemy; space skips each miss screen and the game over screen.
  InputScript misses;
  misses.Wait(kUntilStoryPlay).Hold(5000, "RIGHT SPACE");
  const std::vector<json> first = Run(misses, false);
  const int gameOver = FrameOf(first, kSceneGameOver);
  const int title = FrameOf(first, kSceneTitle, gameOver);
  // The frame of the last miss screen, which ends the game: the one before it touched the enemy.
  ASSERT_EQ(first[gameOver - 2]["func_state"], kSceneMiss);

  InputScript s;
  s.Wait(kUntilStoryPlay).Hold(gameOver - 1 - kUntilStoryPlay, "RIGHT SPACE").Hold(1, "RIGHT SPACE FOCUSLOST");
  s.Hold(title - s.Frames(), "RIGHT SPACE").Wait(2).Press("X").Press("DOWN").Press("C").Wait(600);
  const std::vector<json> trace = Run(s, false);
  const int records = FirstFrameIn(trace, kSceneRecords);
  ASSERT_GT(records, title - 1);
  const std::vector<json> watched(trace.begin() + records, trace.end());
  EXPECT_EQ(ScenesVisited(watched), (std::vector<int>{kSceneRecords, kSceneStageIntro, kSceneStageSetup, kScenePlay,
                                                      kSceneStageClear, kSceneRecords}));
}

}  // namespace
