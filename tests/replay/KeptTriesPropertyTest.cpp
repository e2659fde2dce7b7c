// Every try the game keeps replays: random sequences of tries on stage 1 and on an edit slot (misses, give-ups,
// checkpoints, clears, pauses, focus losses, story and stage-select starts, test plays from the editor), and after
// each try's end every file in replays/ must verify. KAEDE_SOAK_SECONDS runs new seeds for that long.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "play/PlayFlowFixtures.h"
#include "replay/Recorder.h"
#include "support/InputScript.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSolution = fs::path(SourceDir()) / "tools/content/solutions/stage01-normal.txt";

// The stored solution's input lines, split at its "# play" mark: the way into play, and the play to the clear.
struct SolutionParts {
  std::vector<std::string> lead, play;
};

SolutionParts ReadSolution() {
  SolutionParts parts;
  std::ifstream in(kSolution);
  std::string line;
  bool inPlay = false;
  while (std::getline(in, line)) {
    if (line == "# play") inPlay = true;
    if (line.empty() || line[0] == '#') continue;
    (inPlay ? parts.play : parts.lead).push_back(line);
  }
  return parts;
}

// The runner's starting points a sequence may begin from.
const std::vector<std::vector<std::string>> kStarts = {
    {}, {"--stage", "1", "--difficulty", "1"}, {"--stage", "1", "--difficulty", "2"}, {"--editor"}};

// One input line of a script ("COUNT KEYS...") added to another.
void HoldLine(InputScript& s, const std::string& line) {
  const size_t space = line.find(' ');
  s.Hold(std::atoi(line.c_str()), space == std::string::npos ? "" : line.substr(space + 1));
}

// A random sequence of what a player does: each step a short piece of input that means something in some scene
// (a decide, a give-up, the stored clear) and anything at all in the others.
InputScript RandomSequence(std::mt19937& random, const SolutionParts& solution) {
  const char* holds[] = {"", "C", "RIGHT", "LEFT", "C RIGHT", "C LEFT", "DOWN", "UP"};
  auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  InputScript s;
  const int steps = 12 + pick(14);
  for (int step = 0; step < steps; ++step) {
    switch (pick(10)) {
      case 0: s.Press("C", 1 + pick(8)); break;
      case 1:  // the way into play and the clear, or a part of it that may end at the checkpoint or in a miss
        for (const std::string& line : solution.lead) HoldLine(s, line);
        [[fallthrough]];
      case 2: {
        const size_t lines = pick(3) == 0 ? solution.play.size() : pick(static_cast<int>(solution.play.size()));
        for (size_t i = 0; i < lines; ++i) HoldLine(s, solution.play[i]);
        break;
      }
      case 3: s.Hold(1 + pick(90), holds[pick(8)]); break;
      case 4: s.Press("2").Wait(1 + pick(3)).Press("C"); break;                 // pause, then continue
      case 5: s.Press("2").Wait(1 + pick(2)).Press("RIGHT").Press("C"); break;  // pause, then give up
      case 6: s.Hold(1, pick(2) == 0 ? "FOCUSLOST" : "C FOCUSLOST"); break;
      case 7: s.Press("3").Press("C").Press(pick(2) == 0 ? "RIGHT" : "LEFT").Press("C"); break;  // a test play
      case 8: s.Wait(1 + pick(240)); break;
      default: s.Press("X"); break;
    }
  }
  return s.Wait(1);
}

// Each frame on which a try ended: the recorder keeps its replay at the end of that frame.
struct TryEnd {
  int frame;
  int stage, difficulty;
};

std::vector<TryEnd> TryEnds(const std::vector<nlohmann::json>& trace) {
  std::vector<TryEnd> ends;
  bool inTry = false;
  for (size_t i = 0; i < trace.size(); ++i) {
    const int scene = trace[i]["func_state"];
    if (!inTry && scene == kSceneStageIntro) inTry = true;
    if (inTry && !IsTryScene(scene)) {
      inTry = false;
      ends.push_back({static_cast<int>(i) + 1, trace[i - 1]["stageNumber"], trace[i - 1]["difficulty"]});
    }
  }
  return ends;
}

class KeptTries : public ::testing::Test {
 protected:
  // A fresh player's folder: the game's data, and edit slot 1 holding a small stage with a checkpoint.
  void Prepare(const std::string& dir) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(BuiltGameDir(), dir, fs::copy_options::recursive);
    StartFixtureStage(0);
    PutFloor(14);
    PutCharacter(2, 13, 0);
    PutCharacter(6, 9, kKindPartner);
    PutCharacter(8, 13, kKindGoalCharacter);
    PutBlock(10, 11, kBlockGoal);
    PutCharacter(18, 13, kKindMole);
    WriteStageFile(dir + "/stage/edit1.dat", FixtureScreen());
  }

  // Plays the first frames of the script from a fresh folder; false when the runner fails.
  bool Play(const std::vector<std::string>& start, int frames, const std::string& trace = "") {
    Prepare(work / "w");
    std::vector<std::string> args = {"--headless", "--no-draw",        "--workdir", work / "w",
                                     "--input",    work / "input.txt", "--frames",  std::to_string(frames)};
    args.insert(args.end(), start.begin(), start.end());
    if (!trace.empty()) args.insert(args.end(), {"--trace", trace, "--record", work / "run.txt"});
    std::string output;
    const int status = RunKaede(args, &output);
    EXPECT_EQ(status, 0) << output;
    return status == 0;
  }

  // Every replay the folder keeps verifies; the failures in words.
  std::string UnverifiedReplays() {
    std::string failures;
    for (const auto& entry : fs::directory_iterator(work / "w/replays")) {
      std::string output;
      if (RunKaede({"--verify-replay", entry.path(), "--workdir", work / "w"}, &output) != 0) {
        failures += entry.path().filename().string() + ": " + output;
      }
    }
    return failures;
  }

  // Plays one random sequence, and checks the run's own replay and the folder's replays after every try's end.
  void CheckSequence(unsigned seed) {
    std::mt19937 random(seed);
    const SolutionParts solution = ReadSolution();
    const std::vector<std::string>& start = kStarts[random() % kStarts.size()];
    const InputScript script = RandomSequence(random, solution);
    WriteText(work / "input.txt", script.Text());
    std::string context = "seed " + std::to_string(seed) + ", started with '";
    for (const std::string& arg : start) context += arg + " ";
    context += "', script:\n" + script.Text();
    ASSERT_TRUE(Play(start, script.Frames(), work / "trace.jsonl")) << context;
    // A whole run reads the edit slots as the player's folder held them when it began.
    Prepare(work / "w");
    std::string output;
    EXPECT_EQ(RunKaede({"--verify-replay", work / "run.txt", "--workdir", work / "w"}, &output), 0)
        << output << context;
    for (const TryEnd& end : TryEnds(ReadJsonLines(work / "trace.jsonl"))) {
      ASSERT_TRUE(Play(start, end.frame)) << context;
      const std::string kept =
          end.stage == 0 ? std::string("replays/edit-last.txt") : StageReplayPath(end.stage, end.difficulty, "last");
      ASSERT_TRUE(FileExists(work / ("w/" + kept))) << "no " << kept << " after frame " << end.frame << "; " << context;
      EXPECT_EQ(UnverifiedReplays(), "") << "after the try that ended on frame " << end.frame << "; " << context;
      if (HasFailure()) return;
    }
  }

  TempDir work;
};

// KAEDE_SOAK_SEED replays a sequence a failure named.
TEST_F(KeptTries, EveryKeptTryOfARandomSequenceVerifies) {
  const char* soak = std::getenv("KAEDE_SOAK_SECONDS");
  const char* first = std::getenv("KAEDE_SOAK_SEED");
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(soak ? std::atoi(soak) : 0);
  unsigned seed = first ? static_cast<unsigned>(std::atoi(first)) : 1;
  const unsigned least = seed + (first ? 1 : 4);
  do {
    CheckSequence(seed++);
  } while (!HasFailure() && (seed < least || std::chrono::steady_clock::now() < until));
}

}  // namespace
