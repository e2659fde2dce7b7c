// Every story stage is clearable on both difficulties: the stored solutions replay to a clear through the
// real program, and the script and stage files the build made are there in the game folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "play/Medals.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

constexpr int kStoryStages = 15;
constexpr int kSceneMiss = 97;
constexpr int kSceneStageClear = 99;
constexpr int kScenePlay = 100;

// From the source folder the build names: __FILE__ is relative when the compiler maps the build's paths away
// (as a package build does).
fs::path SolutionsDir() { return fs::path(SourceDir()) / "tools" / "content" / "solutions"; }

std::string SolutionName(int stage, int difficulty) {
  char name[64];
  std::snprintf(name, sizeof(name), "stage%02d-%s.txt", stage, difficulty == 1 ? "normal" : "hard");
  return name;
}

// Frames the script holds input for: the sum of its COUNT fields.
int ScriptFrames(const fs::path& script) {
  std::ifstream in(script);
  std::string line;
  int frames = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    frames += std::atoi(line.c_str());
  }
  return frames;
}

struct Replay {
  bool cleared = false;
  bool missed = false;
  int clearFrame = 0;
  int playFrames = 0;  // frames that ran the play scene before the clear, as a try's time counts them
};

Replay ReplayTrace(const fs::path& trace) {
  Replay replay;
  std::ifstream in(trace);
  std::string line;
  int sceneBefore = 0;
  while (std::getline(in, line)) {
    const nlohmann::json frame = nlohmann::json::parse(line);
    const int scene = frame.at("func_state").get<int>();
    if (sceneBefore == kScenePlay && !replay.cleared) ++replay.playFrames;
    sceneBefore = scene;
    if (scene == kSceneMiss) replay.missed = true;
    if (scene == kSceneStageClear && !replay.cleared) {
      replay.cleared = true;
      replay.clearFrame = frame.at("frame").get<int>();
    }
  }
  return replay;
}

class StageSolution : public ::testing::TestWithParam<std::tuple<int, int>> {
 protected:
  void SetUp() override {
    workDir = fs::temp_directory_path() /
              ("kaede-solution-" + std::to_string(::getpid()) + "-" + std::to_string(std::get<0>(GetParam())) + "-" +
               std::to_string(std::get<1>(GetParam())));
    fs::remove_all(workDir);
    fs::copy(BuiltGameDir(), workDir, fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(workDir); }
  fs::path workDir;
};

// Plays an input script on the stage in the game folder and writes the trace; drawing only when asked.
void RunScript(const fs::path& workDir, const fs::path& script, int stage, int difficulty, bool draw,
               const fs::path& trace) {
  const int frames = ScriptFrames(script) + 2;
  std::ostringstream command;
  command << BuiltGame() << " --headless" << (draw ? "" : " --no-draw") << " --workdir " << workDir << " --stage "
          << stage << " --difficulty " << difficulty << " --input " << fs::absolute(script) << " --trace " << trace
          << " --frames " << frames << " > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.str().c_str()), 0) << command.str();
}

// Replays the stage's solution.
void RunSolution(const fs::path& workDir, int stage, int difficulty, bool draw, const fs::path& trace) {
  const fs::path script = SolutionsDir() / SolutionName(stage, difficulty);
  ASSERT_TRUE(fs::exists(script)) << "no solution for " << script;
  RunScript(workDir, script, stage, difficulty, draw, trace);
}

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_P(StageSolution, ReplaysToAClearWithoutAMiss) {
  const auto [stage, difficulty] = GetParam();
  const fs::path trace = workDir / "trace.jsonl";
  RunSolution(workDir, stage, difficulty, false, trace);
  const Replay replay = ReplayTrace(trace);
  EXPECT_FALSE(replay.missed) << SolutionName(stage, difficulty) << " loses a life";
  EXPECT_TRUE(replay.cleared) << SolutionName(stage, difficulty) << " does not clear the stage";
  // The stage's target is the time of this very clear.
  EXPECT_EQ(StoryStageTarget(stage, difficulty), replay.playFrames) << SolutionName(stage, difficulty);
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
  return "Stage" + std::to_string(std::get<0>(info.param)) + (std::get<1>(info.param) == 1 ? "Normal" : "Hard");
}

INSTANTIATE_TEST_SUITE_P(StoryStages, StageSolution,
                         ::testing::Combine(::testing::Range(1, kStoryStages + 1), ::testing::Values(1, 2)), CaseName);

// The script's lines before its "# play" mark (the way into play: boot, conversation, intro, set-up) or from
// the mark on (the play itself).
std::string ScriptPart(const fs::path& script, bool play) {
  std::ifstream in(script);
  std::string line, part;
  bool inPlay = false;
  while (std::getline(in, line)) {
    if (line == "# play") inPlay = true;
    if (inPlay == play) part += line + "\n";
  }
  return part;
}

// HARD is a second game, not NORMAL with a few more enemies: on every stage, NORMAL's play inputs given to
// HARD after HARD's own way into play meet something that was not there, and do not clear.
class NormalPlayOnHard : public StageSolution {};

TEST_P(NormalPlayOnHard, DoesNotClear) {
  const int stage = std::get<0>(GetParam());
  const std::string lead = ScriptPart(SolutionsDir() / SolutionName(stage, 2), false);
  const std::string play = ScriptPart(SolutionsDir() / SolutionName(stage, 1), true);
  ASSERT_FALSE(lead.empty());
  ASSERT_FALSE(play.empty()) << SolutionName(stage, 1) << " has no \"# play\" mark";
  const fs::path script = workDir / "normal-on-hard.txt";
  std::ofstream(script) << lead << play;
  // The joined script is sound: on NORMAL it clears, so what stops it on HARD is HARD's own stage.
  const fs::path normal = workDir / "normal.jsonl";
  RunScript(workDir, script, stage, 1, false, normal);
  EXPECT_TRUE(ReplayTrace(normal).cleared) << "HARD's way into play breaks NORMAL's play on stage " << stage;
  const fs::path hard = workDir / "hard.jsonl";
  RunScript(workDir, script, stage, 2, false, hard);
  EXPECT_FALSE(ReplayTrace(hard).cleared) << "NORMAL's play clears HARD stage " << stage;
}

INSTANTIATE_TEST_SUITE_P(StoryStages, NormalPlayOnHard,
                         ::testing::Combine(::testing::Range(1, kStoryStages + 1), ::testing::Values(2)), CaseName);

// The logic-only replays above stand for drawn ones: the same frames give the same trace, line for line,
// through the boot, a conversation, the intro, play and the clear.
class DrawnSolution : public StageSolution {};

TEST_P(DrawnSolution, TraceMatchesTheRunThatDrawsNothing) {
  const auto [stage, difficulty] = GetParam();
  // Each run in a fresh copy of the game folder: a clear writes the player's progress.
  const fs::path second = workDir.string() + "-logic";
  fs::remove_all(second);
  fs::copy(BuiltGameDir(), second, fs::copy_options::recursive);
  RunSolution(workDir, stage, difficulty, true, workDir / "drawn.jsonl");
  RunSolution(second, stage, difficulty, false, second / "logic.jsonl");
  const std::string drawn = ReadWhole(workDir / "drawn.jsonl");
  const std::string logic = ReadWhole(second / "logic.jsonl");
  fs::remove_all(second);
  ASSERT_FALSE(drawn.empty());
  EXPECT_TRUE(drawn == logic) << "the traces part";
}

INSTANTIATE_TEST_SUITE_P(SomeStages, DrawnSolution,
                         ::testing::Values(std::tuple{1, 1}, std::tuple{8, 2}, std::tuple{15, 2}), CaseName);

// The build writes the script and all forty stage files; each stage file is one record of 10804 bytes.
TEST(ContentFiles, BuildMakesTheScriptAndFortyStageFiles) {
  const fs::path game = BuiltGameDir();
  EXPECT_TRUE(fs::exists(game / "dat" / "csv" / "kaiwa.csv"));
  for (int number = 0; number < 40; ++number) {
    const fs::path file = game / "stage" / ("stage" + std::to_string(number) + ".dat");
    ASSERT_TRUE(fs::exists(file)) << file;
    EXPECT_EQ(fs::file_size(file), 10804u) << file;
  }
}

}  // namespace
