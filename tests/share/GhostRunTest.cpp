// The ghost through the runner: a half-transparent heroine drawn where the chosen run's heroine stood, frame by frame
// of play from each try's first, and play itself untouched: the trace, the kept replay and its verification are the
// same with the ghost on and off.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

constexpr int kScenePlay = 100;
constexpr int kSceneStageIntro = 90;
constexpr int kGhostAlpha = 128;

std::string Solution() { return (fs::path(SourceDir()) / "tools/content/solutions/stage01-normal.txt").string(); }

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The solution's way into play (boot, the conversation, the intro), then nothing held: she sinks where she starts.
std::string WayInThenIdle(int idleFrames) {
  std::istringstream in(ReadWhole(Solution()));
  std::string line, script;
  while (std::getline(in, line) && line != "# play") script += line + "\n";
  return script + std::to_string(idleFrames) + "\n";
}

// Where the heroine stood after each frame of play of the run's first try, as the trace holds her.
std::vector<nlohmann::json> HeroineInPlay(const std::vector<nlohmann::json>& trace) {
  std::vector<nlohmann::json> poses;
  for (size_t i = 1; i < trace.size(); ++i) {
    if (trace[i - 1]["func_state"] != kScenePlay) continue;
    if (trace[i]["func_state"] != kScenePlay && trace[i]["func_state"] != 92) {
      poses.push_back(trace[i]["heroine"]);
      break;
    }
    poses.push_back(trace[i]["heroine"]);
  }
  return poses;
}

struct GameRun {
  std::vector<nlohmann::json> trace, draws;
  std::string traceText, replay;
};

class GhostRun : public ::testing::Test {
 protected:
  void SetUp() override { fs::copy(BuiltGameDir(), work_.path(), fs::copy_options::recursive); }

  GameRun Play(const std::string& script, int frames, const std::vector<std::string>& extra, bool draw = true) {
    WriteText(files_ / "input.txt", script);
    std::vector<std::string> args = {"--headless",
                                     "--workdir",
                                     work_.path(),
                                     "--stage",
                                     "1",
                                     "--input",
                                     files_ / "input.txt",
                                     "--frames",
                                     std::to_string(frames),
                                     "--trace",
                                     files_ / "trace.jsonl",
                                     "--record",
                                     files_ / "run.txt"};
    if (draw) {
      args.insert(args.end(), {"--draw-log", files_ / "draw.jsonl"});
    } else {
      args.push_back("--no-draw");
    }
    args.insert(args.end(), extra.begin(), extra.end());
    std::string output;
    EXPECT_EQ(RunKaede(args, &output), 0) << output;
    GameRun run;
    run.trace = ReadJsonLines(files_ / "trace.jsonl");
    run.traceText = ReadWhole(files_ / "trace.jsonl");
    run.replay = ReadWhole(files_ / "run.txt");
    if (draw) run.draws = ReadJsonLines(files_ / "draw.jsonl");
    return run;
  }

  TempDir work_, files_;
};

// Each translucent picture stands where the chosen run's heroine stood after as many frames of play as the try had
// run: its x is hers plus the player's scroll, its y her feet, as the heroine is drawn. Returns the pictures checked.
int CheckGhost(const GameRun& run, const std::vector<nlohmann::json>& chosen) {
  int checked = 0;
  int played = 0;
  size_t call = 0;
  for (size_t i = 0; i < run.trace.size(); ++i) {
    const int frame = run.trace[i]["frame"].get<int>();
    for (; call < run.draws.size() && run.draws[call]["frame"].get<int>() <= frame; ++call) {
      const nlohmann::json& d = run.draws[call];
      if (d["frame"] != frame || !d.contains("alpha") || d["alpha"] != kGhostAlpha) continue;
      // Her own sheet, or the one with her partner on her back.
      EXPECT_NE(d["image"].get<std::string>().find("image/GAZOU/"), std::string::npos) << "frame " << frame;
      EXPECT_LT(played, static_cast<int>(chosen.size())) << "frame " << frame;
      if (played >= static_cast<int>(chosen.size())) continue;
      const nlohmann::json& pose = chosen[played];
      const double x = run.trace[i]["scroll"][0].get<int>() + pose["x"].get<double>();
      EXPECT_NEAR(d["x"].get<double>(), x, 1e-3) << "frame " << frame << ", play frame " << played + 1;
      EXPECT_EQ(d["y"].get<double>(), std::trunc(pose["y"].get<double>() - 26)) << "frame " << frame;
      ++checked;
    }
    // After the frame: one more frame of play run, or a new try from the first.
    const int before = i > 0 ? run.trace[i - 1]["func_state"].get<int>() : 0;
    if (before == kScenePlay) ++played;
    if (run.trace[i]["func_state"] == kSceneStageIntro && before != kSceneStageIntro) played = 0;
  }
  return checked;
}

TEST_F(GhostRun, TheTargetsGhostFollowsTheSolutionAndLeavesPlayAlone) {
  const GameRun solution = Play(ReadWhole(Solution()), 700, {"--ghost", "off"}, false);
  const std::vector<nlohmann::json> chosen = HeroineInPlay(solution.trace);
  ASSERT_EQ(chosen.size(), 340u);
  // A fresh folder: no clear, so the target's ghost is the only one there is.
  fs::remove_all(work_ / "replays");
  fs::remove_all(work_ / "save");
  fs::create_directory(work_ / "save");
  const std::string idle = WayInThenIdle(900);
  const GameRun ghost = Play(idle, 1100, {"--ghost", "target"});
  EXPECT_GT(CheckGhost(ghost, chosen), 300);
  const std::string ghostReplay = ghost.replay;
  fs::remove_all(work_ / "replays");
  fs::remove_all(work_ / "save");
  fs::create_directory(work_ / "save");
  const GameRun plain = Play(idle, 1100, {"--ghost", "off"});
  EXPECT_EQ(CheckGhost(plain, chosen), 0) << "a ghost drawn while it is off";
  EXPECT_TRUE(ghost.traceText == plain.traceText) << "the ghost changed the trace";
  EXPECT_TRUE(ghost.replay == plain.replay) << "the ghost changed the replay";
  WriteText(files_ / "ghost-run.txt", ghostReplay);
  std::string output;
  EXPECT_EQ(RunKaede({"--verify-replay", files_ / "ghost-run.txt", "--workdir", work_.path()}, &output), 0) << output;
}

// With a best kept, "best" races it: here the stored clear is the solution's own, so it stands where the solution did.
TEST_F(GhostRun, TheBestsGhostFollowsTheStoredBest) {
  const GameRun solution = Play(ReadWhole(Solution()), 700, {"--ghost", "off"}, false);
  const std::vector<nlohmann::json> chosen = HeroineInPlay(solution.trace);
  ASSERT_TRUE(fs::exists(work_ / "replays/stage01-normal-best.txt"));
  const GameRun ghost = Play(WayInThenIdle(500), 700, {"--ghost", "best"});
  EXPECT_GT(CheckGhost(ghost, chosen), 300);
}

}  // namespace
