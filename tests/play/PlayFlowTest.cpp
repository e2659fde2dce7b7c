// Whole tries through the game itself: a clear with progress saved, a touched enemy, a fall, eleven
// misses, and giving up from the pause menu, each read from the runner's trace.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "play/Motion.h"
#include "play/PlayFlowFixtures.h"
#include "support/TestSupport.h"

namespace {

using nlohmann::json;

// Frame 1 boots, frame 2 starts the game, 60 frames of intro, one of set-up: play begins at frame 64.
constexpr const char* kUntilPlay = "63\n";
// Rise, rise while moving right past the partner, then sink onto the goal block.
constexpr const char* kRiseCarryLand = "40 C\n40 C RIGHT\n90 RIGHT\n";

constexpr int kFloorRow = 14;  // feet at 448
const double kStartX = CellLeft(2) + 16;

// One screen: the heroine's start on a floor, the partner up in the air, a goal block, an enemy on the floor.
void BuildClearStage(int stage, bool floor) {
  StartFixtureStage(stage);
  if (floor) PutFloor(kFloorRow);
  PutCharacter(2, kFloorRow - 1, 0);
  PutCharacter(6, 9, kKindPartner);
  PutBlock(10, 11, kBlockGoal);
  PutCharacter(18, kFloorRow - 1, kKindMole);
}

class PlayFlowTest : public ::testing::Test {
 protected:
  // Writes the fixture stage as its file and runs the game on it; the trace has one line per frame.
  std::vector<json> Play(int stage, int difficulty, const std::string& script, int frames) {
    std::filesystem::create_directories(dir_ / "save");
    std::filesystem::create_directories(dir_ / "stage");
    WriteStageFile(dir_ / ("stage/stage" + std::to_string(stage) + ".dat"), FixtureScreen());
    WriteText(dir_ / "input.txt", script);
    std::string output;
    const int status = RunKaede({"--headless", "--workdir", dir_.path(), "--stage", std::to_string(stage),
                                 "--difficulty", std::to_string(difficulty), "--input", dir_ / "input.txt", "--trace",
                                 dir_ / "trace.jsonl", "--frames", std::to_string(frames)},
                                &output);
    EXPECT_EQ(status, 0) << output;
    std::vector<json> trace = ReadJsonLines(dir_ / "trace.jsonl");
    EXPECT_EQ(trace.size(), static_cast<size_t>(frames));
    return trace;
  }

  TempDir dir_;
};

struct ClearRun {
  int stage, difficulty;
  int nextStage, nextDifficulty;
  int progressEntry;  // what progress holds for the difficulty played after the clear
};

TEST_F(PlayFlowTest, RisingWithThePartnerOntoTheGoalClearsTheStageAndSavesProgress) {
  const ClearRun runs[] = {{2, 1, 3, 1, 2}, {4, 1, 1, 2, 0}, {3, 2, 4, 2, 3}};
  for (const ClearRun& run : runs) {
    SCOPED_TRACE("stage " + std::to_string(run.stage) + " difficulty " + std::to_string(run.difficulty));
    BuildClearStage(run.stage, true);
    const std::vector<json> trace = Play(run.stage, run.difficulty, std::string(kUntilPlay) + kRiseCarryLand, 520);
    const std::vector<int> scenes = ScenesVisited(trace);
    const std::vector<int> expected = {kSceneGameStart, kSceneStageIntro, kSceneStageSetup,
                                       kScenePlay,      kSceneStageClear, kSceneConversation};
    ASSERT_GE(scenes.size(), expected.size());
    EXPECT_EQ(std::vector<int>(scenes.begin(), scenes.begin() + expected.size()), expected);

    const int clear = FirstFrameIn(trace, kSceneStageClear);
    ASSERT_GT(clear, 0);
    EXPECT_TRUE(trace[clear]["heroine"]["carrying"]);
    EXPECT_TRUE(trace[clear]["stageCleared"]);
    EXPECT_EQ(trace[clear]["heroine"]["y"], CellTop(11));  // on the goal block
    EXPECT_EQ(trace[clear]["heroine"]["lives"], 10);

    const int conversation = FirstFrameIn(trace, kSceneConversation, clear);
    ASSERT_GT(conversation, clear);
    EXPECT_EQ(conversation - clear, 240);
    const json& after = trace[conversation];
    EXPECT_EQ(after["stageNumber"], run.nextStage);
    EXPECT_EQ(after["difficulty"], run.nextDifficulty);
    EXPECT_EQ(after["progress"][run.difficulty], run.progressEntry);
    EXPECT_EQ(after["conversationPos"][0], run.stage);
    EXPECT_FALSE(after["stageCleared"]);

    std::vector<unsigned char> expectedFile(200, 0);
    expectedFile[4 * run.difficulty] = static_cast<unsigned char>(run.progressEntry);
    EXPECT_EQ(ReadBytes(dir_ / "save/save.dat"), expectedFile);
    std::filesystem::remove_all(dir_ / "save");
  }
}

TEST_F(PlayFlowTest, TouchingTheEnemyCostsALifeAndTheStageStartsAfresh) {
  BuildClearStage(2, true);
  const std::vector<json> trace = Play(2, 1, std::string(kUntilPlay) + "300 RIGHT\n", 700);
  const int miss = FirstFrameIn(trace, kSceneMiss);
  ASSERT_GT(miss, 0);
  EXPECT_EQ(trace[miss - 1]["func_state"], kScenePlay);
  EXPECT_NEAR(trace[miss]["heroine"]["x"].get<double>(), CellLeft(18) + 16 - 20, 2.0);
  EXPECT_EQ(trace[miss]["heroine"]["lives"], 10);

  const int intro = FirstFrameIn(trace, kSceneStageIntro, miss);
  ASSERT_EQ(intro - miss, 240);
  EXPECT_EQ(trace[intro]["heroine"]["lives"], 9);
  const int play = FirstFrameIn(trace, kScenePlay, intro);
  ASSERT_GT(play, intro);
  EXPECT_EQ(trace[play]["heroine"]["x"], kStartX);
  EXPECT_EQ(trace[play]["heroine"]["y"], CellTop(kFloorRow));
  EXPECT_EQ(trace[play]["actors"].size(), 2u);
}

TEST_F(PlayFlowTest, SinkingBelowTheScreenIsAMiss) {
  BuildClearStage(2, false);
  const std::vector<json> trace = Play(2, 1, kUntilPlay, 250);
  const int miss = FirstFrameIn(trace, kSceneMiss);
  ASSERT_GT(miss, 0);
  EXPECT_GT(trace[miss]["heroine"]["y"].get<double>(), 535.0);
  EXPECT_LE(trace[miss - 1]["heroine"]["y"].get<double>(), 535.0);
  EXPECT_EQ(trace[miss]["sceneTimer"], 240);
  // The miss scene pops her up first.
  EXPECT_LT(trace[miss + 1]["heroine"]["vy"].get<double>(), 0.0);
}

TEST_F(PlayFlowTest, TheEleventhMissEndsTheGame) {
  BuildClearStage(2, false);
  const std::vector<json> trace = Play(2, 1, "2000 SPACE\n", 1600);
  int misses = 0;
  int gameOver = -1;
  for (size_t i = 1; i < trace.size(); ++i) {
    if (trace[i - 1]["func_state"] != kSceneMiss) continue;
    if (trace[i]["func_state"] == kSceneStageIntro) ++misses;
    if (trace[i]["func_state"] == kSceneGameOver) gameOver = static_cast<int>(i);
  }
  EXPECT_EQ(misses, 10);
  ASSERT_GT(gameOver, 0);
  EXPECT_EQ(trace[gameOver]["heroine"]["lives"], -1);
  EXPECT_EQ(trace[gameOver]["stageNumber"], 2);
  // Space is held throughout, yet the title comes only after the game-over screen's 60 frames.
  const int title = FirstFrameIn(trace, kSceneTitle, gameOver);
  EXPECT_EQ(title - gameOver, 60);
}

TEST_F(PlayFlowTest, GivingUpFromThePauseMenuLeadsToTheTitle) {
  BuildClearStage(2, true);
  const std::vector<json> trace = Play(2, 1, std::string(kUntilPlay) + "10 RIGHT\n1 2\n5\n1 RIGHT\n5\n1 C\n20\n", 120);
  const int pause = FirstFrameIn(trace, kScenePause);
  ASSERT_GT(pause, 0);
  EXPECT_EQ(trace[pause]["pauseChoice"], 0);
  const double x = trace[pause]["heroine"]["x"];
  const int title = FirstFrameIn(trace, kSceneTitle, pause);
  ASSERT_GT(title, pause);
  EXPECT_EQ(trace[title - 1]["pauseChoice"], 1);
  for (int i = pause; i < title; ++i) EXPECT_EQ(trace[i]["heroine"]["x"], x);
  EXPECT_EQ(trace[title]["stageNumber"], 2);
}

// A pad pulled out while its rise and brake buttons are held lets go of both at once: from then on nothing lifts her,
// so her speed only turns downwards until she lands, and she sinks back below her highest point.
TEST_F(PlayFlowTest, PullingOutThePadWhileRisingLetsGoOfEveryButton) {
  BuildClearStage(2, true);
  const std::vector<json> trace = Play(2, 1, std::string(kUntilPlay) + "30 P1:4 P1:5\n90 P1:4 P1:5 P1:unplug\n", 183);
  const int play = FirstFrameIn(trace, kScenePlay);
  ASSERT_TRUE(play > 0 && play <= 63) << play;
  const int unplug = 63 + 30;  // the trace's index of the frame the pad comes out
  const json& held = trace[unplug - 1];
  EXPECT_GT(held["buttons"][0][Button1], 0);
  EXPECT_GT(held["buttons"][0][Button2], 0);
  EXPECT_LT(held["heroine"]["vy"].get<double>(), 0.0) << "she was rising";
  double highest = held["heroine"]["y"];
  for (size_t frame = unplug; frame < trace.size(); ++frame) {
    SCOPED_TRACE("trace index " + std::to_string(frame));
    EXPECT_EQ(trace[frame]["buttons"][0], json(std::vector<int>(kButtonCount, 0)));
    EXPECT_EQ(trace[frame]["func_state"], kScenePlay);
    const json& heroine = trace[frame]["heroine"];
    if (!heroine["onGround"]) {
      EXPECT_GE(heroine["vy"].get<double>(), trace[frame - 1]["heroine"]["vy"].get<double>());
    }
    highest = std::min(highest, trace[frame]["heroine"]["y"].get<double>());
  }
  EXPECT_GT(trace.back()["heroine"]["y"].get<double>(), highest) << "she sinks again";
}

}  // namespace
