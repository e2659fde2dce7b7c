// Replays of real runs: stage 1's stored solution recorded, checked, replayed, changed, and kept as best and last.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

const std::string kSolution = SourceDir() + "/tools/content/solutions/stage01-normal.txt";
constexpr const char* kFrames = "568";  // the solution's frames and the clear's first frames

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Stage 1's way in (the solution's first 166 input lines), then right held until she falls: a miss at frame 384, the
// retry's intro from frame 624.
std::string FallingScript() {
  std::istringstream lines(ReadText(kSolution));
  std::string script, line;
  for (int kept = 0; kept < 166 && std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    script += line + "\n";
    ++kept;
  }
  return script + "600 RIGHT\n";
}

class ReplayRun : public ::testing::Test {
 protected:
  void SetUp() override { fs::copy(BuiltGameDir(), work.path(), fs::copy_options::recursive); }
  // Plays stage 1 from the solution (or another script), recording the run.
  int Play(const std::string& script, const std::string& record, const std::string& trace) {
    return RunKaede({"--headless", "--no-draw", "--workdir", work.path(), "--stage", "1", "--input", script, "--frames",
                     kFrames, "--record", record, "--trace", trace});
  }
  int Verify(const std::string& file, std::string* output, bool inWork = false) {
    if (inWork) return RunKaede({"--verify-replay", file, "--workdir", work.path()}, output);
    return RunKaede({"--verify-replay", file}, output);
  }
  TempDir work;
  TempDir files;
};

TEST_F(ReplayRun, ARecordedSolutionVerifiesAndReplaysToTheSameTrace) {
  ASSERT_EQ(Play(kSolution, files / "run.txt", files / "first.jsonl"), 0);
  std::string output;
  EXPECT_EQ(Verify(files / "run.txt", &output), 0) << output;
  EXPECT_NE(output.find("verified, 568 frames, clear in 0:05.66"), std::string::npos) << output;
  ASSERT_EQ(Play(files / "run.txt", files / "again.txt", files / "second.jsonl"), 0);
  EXPECT_EQ(ReadText(files / "first.jsonl"), ReadText(files / "second.jsonl"));
  // The try kept in replays/ verifies on its own, and the check leaves the folder as it was.
  const std::string best = work / "replays/stage01-normal-best.txt";
  ASSERT_TRUE(FileExists(best));
  EXPECT_TRUE(FileExists(work / "replays/stage01-normal-last.txt"));
  const auto before = fs::last_write_time(best);
  EXPECT_EQ(Verify(best, &output, true), 0) << output;
  EXPECT_EQ(fs::last_write_time(best), before);
  EXPECT_FALSE(FileExists(work / "Log.txt"));
}

TEST_F(ReplayRun, AChangedInputLineIsFoundAtItsCheck) {
  ASSERT_EQ(Play(kSolution, files / "run.txt", files / "trace.jsonl"), 0);
  // The first input line after the check of frame 300 steers the other way.
  std::string text = ReadText(files / "run.txt");
  const size_t check = text.find("# check 300 ");
  ASSERT_NE(check, std::string::npos);
  const size_t line = text.find('\n', check) + 1;
  const size_t end = text.find('\n', line);
  const std::string changed = text.substr(line, end - line);
  ASSERT_NE(changed.find("P1:2"), std::string::npos) << changed;
  text.replace(line, end - line, std::string(changed).replace(changed.find("P1:2"), 4, "P1:1"));
  WriteText(files / "changed.txt", text);
  std::string output;
  EXPECT_EQ(Verify(files / "changed.txt", &output), 1) << output;
  EXPECT_NE(output.find("frame 360 differs: the heroine"), std::string::npos) << output;
  EXPECT_NE(output.find("frames 301-360"), std::string::npos) << output;
}

TEST_F(ReplayRun, OtherStagesOrADamagedFileAreRefused) {
  ASSERT_EQ(Play(kSolution, files / "run.txt", files / "trace.jsonl"), 0);
  std::vector<unsigned char> stage = ReadBytes(work / "stage/stage1.dat");
  stage[100] ^= 1;
  WriteBytes(work / "stage/stage1.dat", stage);
  std::string output;
  EXPECT_EQ(Verify(files / "run.txt", &output, true), 2) << output;
  EXPECT_NE(output.find("stage-sha256 differs"), std::string::npos) << output;
  EXPECT_EQ(Verify(work / "replays/stage01-normal-best.txt", &output, true), 2) << output;
  const std::string text = ReadText(files / "run.txt");
  WriteText(files / "cut.txt", text.substr(0, text.size() / 2));
  EXPECT_EQ(Verify(files / "cut.txt", &output), 2) << output;
  EXPECT_NE(output.find("the header says 568 frames"), std::string::npos) << output;
  EXPECT_EQ(Verify(files / "missing.txt", &output), 2) << output;
}

// A retry starts while the heroine and the characters still stand as the miss left them; the kept try starts
// without them, and still verifies.
TEST_F(ReplayRun, ATryKeptAfterAMissVerifiesOnItsOwn) {
  WriteText(files / "miss.txt", FallingScript());
  ASSERT_EQ(RunKaede({"--headless", "--no-draw", "--workdir", work.path(), "--stage", "1", "--input",
                      files / "miss.txt", "--frames", "760"}),
            0);
  const std::string last = work / "replays/stage01-normal-last.txt";
  ASSERT_NE(ReadText(last).find("# lives: 9\n"), std::string::npos) << ReadText(last).substr(0, 300);
  std::string output;
  EXPECT_EQ(Verify(last, &output, true), 0) << output;
}

// With "no misses" the fall of the test above costs no life: the retry begins with all ten, and the tries and the run
// are kept in the format that names the assist and verify; the run would not without it.
TEST_F(ReplayRun, WithNoMissesAFallCostsNoLifeAndItsTryVerifies) {
  WriteText(files / "miss.txt", FallingScript());
  ASSERT_EQ(
      RunKaede({"--headless", "--no-draw", "--workdir", work.path(), "--stage", "1", "--input", files / "miss.txt",
                "--frames", "760", "--no-misses", "--trace", files / "trace.jsonl", "--record", files / "run.txt"}),
      0);
  bool missed = false, backInPlay = false;
  for (const auto& frame : ReadJsonLines(files / "trace.jsonl")) {
    if (frame["func_state"] == 97) missed = true;
    if (missed && frame["func_state"] == 100) {
      backInPlay = true;
      EXPECT_EQ(frame["heroine"]["lives"], 10) << "frame " << frame["frame"];
    }
  }
  EXPECT_TRUE(missed);
  EXPECT_TRUE(backInPlay);
  // The last try is the retry, kept when the run ended.
  const std::string last = ReadText(work / "replays/stage01-normal-last.txt");
  EXPECT_EQ(last.rfind("# kaede replay 3\n", 0), 0u) << last.substr(0, 300);
  EXPECT_NE(last.find("# lives: 10\n"), std::string::npos) << last.substr(0, 400);
  EXPECT_NE(last.find("# assist: speed=100 no-misses=1\n"), std::string::npos) << last.substr(0, 400);
  std::string output;
  EXPECT_EQ(Verify(work / "replays/stage01-normal-last.txt", &output, true), 0) << output;
  EXPECT_EQ(Verify(files / "run.txt", &output), 0) << output;
  // The same run played with misses: the miss costs the life the checks do not expect.
  std::string without = ReadText(files / "run.txt");
  without.replace(0, without.find('\n'), "# kaede replay 1");
  const size_t assist = without.find("# assist: ");
  ASSERT_NE(assist, std::string::npos);
  without.erase(assist, without.find('\n', assist) + 1 - assist);
  WriteText(files / "without.txt", without);
  EXPECT_EQ(Verify(files / "without.txt", &output), 1) << output;
  EXPECT_NE(output.find("the lives"), std::string::npos) << output;
}

// An assisted clear is kept as the last try and verifies, but no best time comes of it; the clear screen says why and
// play shows the assist's mark.
TEST_F(ReplayRun, AnAssistedClearKeepsNoBestTime) {
  ASSERT_EQ(RunKaede({"--headless", "--workdir", work.path(), "--stage", "1", "--input", kSolution, "--frames", kFrames,
                      "--speed", "50", "--record", files / "run.txt", "--draw-log", files / "draw.jsonl"}),
            0);
  EXPECT_FALSE(FileExists(work / "replays/stage01-normal-best.txt"));
  const std::string last = ReadText(work / "replays/stage01-normal-last.txt");
  EXPECT_NE(last.find("# assist: speed=50 no-misses=0\n"), std::string::npos) << last.substr(0, 400);
  EXPECT_NE(last.find("# outcome: clear"), std::string::npos) << last.substr(0, 400);
  std::string output;
  EXPECT_EQ(Verify(work / "replays/stage01-normal-last.txt", &output, true), 0) << output;
  EXPECT_EQ(Verify(files / "run.txt", &output), 0) << output;
  bool marked = false, said = false;
  for (const auto& call : ReadJsonLines(files / "draw.jsonl")) {
    if (call["op"] != "text") continue;
    marked = marked || call["text"] == "アシスト 50%";
    said = said || call["text"] == "アシストでクリア";
  }
  EXPECT_TRUE(marked) << "no assist mark in play";
  EXPECT_TRUE(said) << "the clear screen does not say it was assisted";
}

TEST_F(ReplayRun, ASlowerClearKeepsTheBestAndReplacesTheLast) {
  ASSERT_EQ(Play(kSolution, files / "run.txt", files / "trace.jsonl"), 0);
  const std::string best = ReadText(work / "replays/stage01-normal-best.txt");
  // The same inputs with a third of a second's wait where play begins (she stands on the ground): still a
  // clear, 20 frames slower.
  std::istringstream lines(ReadText(kSolution));
  std::string script, line;
  int frames = 0;
  bool waited = false;
  while (std::getline(lines, line)) {
    if (!waited && frames >= 226 && !line.empty() && line[0] != '#') {
      script += "20\n";
      waited = true;
    }
    if (!line.empty() && line[0] != '#') frames += std::stoi(line);
    script += line + "\n";
  }
  WriteText(files / "slower.txt", script);
  ASSERT_EQ(RunKaede({"--headless", "--no-draw", "--workdir", work.path(), "--stage", "1", "--input",
                      files / "slower.txt", "--frames", "700"}),
            0);
  EXPECT_EQ(ReadText(work / "replays/stage01-normal-best.txt"), best);
  const std::string last = ReadText(work / "replays/stage01-normal-last.txt");
  EXPECT_NE(last, best);
  EXPECT_NE(last.find("# time: 360\n# outcome: clear 422"), std::string::npos) << last.substr(0, 400);
}

}  // namespace
