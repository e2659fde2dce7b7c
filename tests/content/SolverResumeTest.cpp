// The solver can take over in the middle of a try: from a trace line of a replayed solution it plans the
// rest, and that plan, played on after the same frames, clears the stage along the very path it promised.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestSupport.h"

#ifdef KAEDE_HAS_SOLVER

namespace fs = std::filesystem;

namespace {

constexpr int kScenePlay = 100;
constexpr int kSceneMiss = 97;
constexpr int kSceneStageClear = 99;

struct Script {
  std::vector<std::string> lead;  // held keys per frame before the first play frame
  std::vector<std::string> play;  // held keys per play frame
};

// Expands a runner input script ("COUNT KEYS..." lines) around its "# play" mark.
Script ReadScript(const fs::path& path) {
  Script script;
  std::ifstream in(path);
  std::string line;
  bool playing = false;
  while (std::getline(in, line)) {
    if (line == "# play") playing = true;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    int count = 0;
    fields >> count;
    std::string keys;
    std::getline(fields, keys);
    for (int i = 0; i < count; ++i) (playing ? script.play : script.lead).push_back(keys);
  }
  return script;
}

void WriteFrames(const fs::path& path, const std::vector<std::string>& frames) {
  std::ofstream out(path);
  for (const std::string& keys : frames) out << "1" << keys << "\n";
}

struct ResumeCase {
  const char* solution;
  int stage, difficulty;
  int playedFrames;  // play frames of the stored solution before the solver takes over
};

void PrintTo(const ResumeCase& c, std::ostream* out) { *out << c.solution << " after " << c.playedFrames << " frames"; }

class SolverResume : public ::testing::TestWithParam<ResumeCase> {};

TEST_P(SolverResume, PlanFromAMidTryStateClearsAlongItsPath) {
  const ResumeCase c = GetParam();
  TempDir dir;
  const std::string game = dir / "game";
  fs::copy(BuiltGameDir(), game, fs::copy_options::recursive);
  const fs::path solutions = fs::path(SourceDir()) / "tools" / "content" / "solutions";
  const Script stored = ReadScript(solutions / c.solution);
  ASSERT_GT(static_cast<int>(stored.play.size()), c.playedFrames);
  std::vector<std::string> before = stored.lead;
  before.insert(before.end(), stored.play.begin(), stored.play.begin() + c.playedFrames);
  const int handOver = static_cast<int>(before.size());

  // The state at the hand-over, as the runner's trace shows it.
  WriteFrames(dir / "before.txt", before);
  const std::vector<std::string> common = {"--headless",
                                           "--workdir",
                                           game,
                                           "--stage",
                                           std::to_string(c.stage),
                                           "--difficulty",
                                           std::to_string(c.difficulty)};
  std::vector<std::string> args = common;
  args.insert(args.end(),
              {"--input", dir / "before.txt", "--trace", dir / "before.jsonl", "--frames", std::to_string(handOver)});
  ASSERT_EQ(RunKaede(args), 0);
  const std::vector<nlohmann::json> beforeTrace = ReadJsonLines(dir / "before.jsonl");
  ASSERT_EQ(static_cast<int>(beforeTrace.size()), handOver);
  const nlohmann::json& state = beforeTrace.back();
  ASSERT_EQ(state.at("func_state").get<int>(), kScenePlay);
  WriteText(dir / "state.json", state.dump());

  const std::string solve = BuiltSolver() + " --game " + game + " --stage " + std::to_string(c.stage) +
                            " --difficulty " + std::to_string(c.difficulty) + " --from " + (dir / "state.json") +
                            " --out " + (dir / "plan.txt") + " --path " + (dir / "path.json") + " > /dev/null 2>&1";
  ASSERT_EQ(std::system(solve.c_str()), 0) << solve;
  const Script plan = ReadScript(dir / "plan.txt");
  ASSERT_FALSE(plan.play.empty());
  ASSERT_TRUE(plan.lead.empty()) << "a plan from a state has no lead-in";
  // Going on from a pause, the plan's first frame must not hold a direction.
  EXPECT_EQ(plan.play.front().find("LEFT"), std::string::npos);
  EXPECT_EQ(plan.play.front().find("RIGHT"), std::string::npos);
  std::ifstream pathFile(dir / "path.json");
  const nlohmann::json path = nlohmann::json::parse(pathFile);
  ASSERT_EQ(path.size(), plan.play.size());

  std::vector<std::string> whole = before;
  whole.insert(whole.end(), plan.play.begin(), plan.play.end());
  WriteFrames(dir / "whole.txt", whole);
  args = common;
  args.insert(args.end(), {"--input", dir / "whole.txt", "--trace", dir / "whole.jsonl", "--frames",
                           std::to_string(whole.size() + 2)});
  ASSERT_EQ(RunKaede(args), 0);
  const std::vector<nlohmann::json> trace = ReadJsonLines(dir / "whole.jsonl");
  bool cleared = false;
  for (size_t i = handOver; i < trace.size() && !cleared; ++i) {
    const int scene = trace[i].at("func_state").get<int>();
    ASSERT_NE(scene, kSceneMiss) << "missed at frame " << i + 1;
    const size_t step = i - handOver;
    if (scene == kScenePlay && step < path.size()) {
      EXPECT_DOUBLE_EQ(trace[i].at("heroine").at("x").get<double>(), path[step][0].get<double>()) << "frame " << i + 1;
      EXPECT_DOUBLE_EQ(trace[i].at("heroine").at("y").get<double>(), path[step][1].get<double>()) << "frame " << i + 1;
    }
    cleared = scene == kSceneStageClear;
  }
  EXPECT_TRUE(cleared);
}

// Before and after the pick-up, and on a stage several screens wide with the view scrolled.
const ResumeCase kCases[] = {
    {"stage03-normal.txt", 3, 1, 250},
    {"stage02-hard.txt", 2, 2, 300},
    {"stage05-normal.txt", 5, 1, 250},
};

INSTANTIATE_TEST_SUITE_P(Stages, SolverResume, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ResumeCase>& info) {
                           return "Stage" + std::to_string(info.param.stage) +
                                  (info.param.difficulty == 1 ? "Normal" : "Hard");
                         });

}  // namespace

#endif
