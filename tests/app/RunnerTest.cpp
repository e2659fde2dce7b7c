// The runner end to end: options, exit status, scripted input, traces, dumps and screenshots.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>

#include "support/TestSupport.h"

namespace {

// Starts the program as a user would, mostly headless in a fresh temporary folder, and judges it
// by its exit status, its output and the files it leaves there. Tests that need input write a
// script of lines, each a frame count followed by the keys held for that long, and then read the
// trace, which has one JSON line per frame. The parameterised half feeds in bad options and
// scripts and expects status 2 with a telling message.
class Runner : public testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directory(dir_ / "save"); }
  TempDir dir_;
};

TEST_F(Runner, FirstBootCreatesTheDefaultKeyConfiguration) {
  ASSERT_EQ(RunKaede({"--headless", "--workdir", dir_.path(), "--frames", "3"}), 0);
  const std::vector<unsigned char> bytes = ReadBytes(dir_ / "save/keyconfig.dat");
  ASSERT_EQ(bytes.size(), 144u);
  // The offset fits four-byte entries, nine to a configuration: 36 skips configuration 0 and 16
  // reaches entry 4 of configuration 1. It is the same 46 that the state dump is expected to show
  // in keyConfigs[1].
  EXPECT_EQ(bytes[36 + 16], 46);  // player 1's keyboard decide is C
}

TEST_F(Runner, HeldKeyShowsAsCappedCounterInTheTrace) {
  // The counters run on whatever the scenes do with the press.
  WriteText(dir_ / "input.txt", "# boot frame, then C for seven frames\n1\n7 C\n2\n");
  ASSERT_EQ(RunKaede({"--headless", "--workdir", dir_.path(), "--input", dir_ / "input.txt", "--frames", "10",
                      "--trace", dir_ / "trace.jsonl"}),
            0);
  const auto trace = ReadJsonLines(dir_ / "trace.jsonl");
  ASSERT_EQ(trace.size(), 10u);
  std::vector<int> decide;
  for (const auto& frame : trace) decide.push_back(frame["buttons"][0][4].get<int>());
  // The script's single empty frame puts the press in frame 2. The counter then climbs from 1 to 5
  // in frames 2 to 6, stays at 5 in frames 7 and 8 while C is still held, and drops to 0 in frame
  // 9.
  EXPECT_EQ(decide, (std::vector<int>{0, 1, 2, 3, 4, 5, 5, 5, 0, 0}));
  EXPECT_EQ(trace[0]["frame"], 1);
  EXPECT_EQ(trace[0]["func_state"], 1);  // the boot frame hands over to the title
}

TEST_F(Runner, HeadlessFramesRunOnTheVirtualClock) {
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(RunKaede({"--headless", "--workdir", dir_.path(), "--frames", "600", "--dump-state", dir_ / "state.json"}),
            0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Ten seconds of game time must not take ten seconds: the virtual clock never sleeps.
  EXPECT_LT(seconds, 9.0);
  const std::vector<unsigned char> bytes = ReadBytes(dir_ / "state.json");
  const auto state = nlohmann::json::parse(std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(state["frame"], 600);
  // 1000 ms / 60 is 16.667, which lies within 0.005 of 16.67.
  EXPECT_NEAR(state["averageFrameMs"].get<double>(), 16.67, 0.005);
}

TEST_F(Runner, EscapeEndsTheRunInTheFrameItGoesDown) {
  WriteText(dir_ / "input.txt", "4\n1 ESCAPE\n");
  ASSERT_EQ(RunKaede({"--headless", "--workdir", dir_.path(), "--input", dir_ / "input.txt", "--trace",
                      dir_ / "trace.jsonl"}),
            0);
  // No --frames is given, so the script has to end the run: four empty frames and the one with
  // ESCAPE make five trace lines, the last frame included.
  EXPECT_EQ(ReadJsonLines(dir_ / "trace.jsonl").size(), 5u);
}

TEST_F(Runner, DumpHoldsEveryNamedField) {
  ASSERT_EQ(RunKaede({"--headless", "--workdir", dir_.path(), "--frames", "2", "--dump-state", dir_ / "s.json"}), 0);
  const std::vector<unsigned char> bytes = ReadBytes(dir_ / "s.json");
  const auto state = nlohmann::json::parse(std::string(bytes.begin(), bytes.end()));
  for (const char* key :
       {"frame",        "func_state",     "sceneTimer",      "stageNumber",        "difficulty",
        "scroll",       "titleCursor",    "quitTarget",      "pauseChoice",        "checkpointReached",
        "stageCleared", "progress",       "conversationPos", "conversationReturn", "configMenuCursor",
        "configDevice", "configItem",     "slotCursor",      "playChoice",         "paletteCursor",
        "editCursor",   "averageFrameMs", "buttons",         "keyConfigs",         "heroine",
        "actors"}) {
    // Most fields are checked for presence alone, so renaming one in the dump fails here while a
    // changed value does not.
    EXPECT_TRUE(state.contains(key)) << key;
  }
  EXPECT_EQ(state["progress"].size(), 50u);
  EXPECT_EQ(state["keyConfigs"][1], nlohmann::json::array({203, 200, 205, 208, 46, 45, 2, 3, 4}));
  EXPECT_TRUE(state["heroine"].contains("carrying"));
}

TEST_F(Runner, ScreenshotIsWrittenForTheFrameAskedFor) {
  ASSERT_EQ(
      RunKaede({"--headless", "--workdir", dir_.path(), "--frames", "3", "--screenshot", "2:" + (dir_ / "shot.png")}),
      0);
  const std::vector<unsigned char> png = ReadBytes(dir_ / "shot.png");
  // An assertion rather than an expectation, because the signature bytes indexed below must exist.
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');
  EXPECT_EQ(png[2], 'N');
  EXPECT_EQ(png[3], 'G');
}

struct BadRun {
  const char* name;
  std::vector<std::string> args;
  const char* script;
  const char* message;
};

// Without this overload GoogleTest would print a failing parameter as raw bytes. It is found
// through the argument's type, so it has to stay in the namespace of BadRun.
void PrintTo(const BadRun& c, std::ostream* out) { *out << c.name; }

class RunnerRejects : public testing::TestWithParam<BadRun> {};

TEST_P(RunnerRejects, WithStatusTwoBeforeTheFirstFrame) {
  TempDir dir;
  std::vector<std::string> args = {"--headless", "--workdir", dir.path(), "--trace", dir / "trace.jsonl"};
  // A null script means the run gets no --input at all, so the case's own options are what must be
  // refused.
  if (GetParam().script != nullptr) {
    WriteText(dir / "input.txt", GetParam().script);
    args.insert(args.end(), {"--input", dir / "input.txt"});
  }
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  std::string output;
  EXPECT_EQ(RunKaede(args, &output), 2);
  EXPECT_NE(output.find(GetParam().message), std::string::npos) << output;
  // Each frame run would add a trace line, so an empty trace shows that the refusal came before
  // the first frame.
  EXPECT_TRUE(ReadJsonLines(dir / "trace.jsonl").empty());
}

const BadRun kBadRuns[] = {
    {"UnknownInput", {}, "1 C\n2 FOO\n", "line 2"},
    {"BadCount", {}, "1 C\nx C\n", "line 2"},
    {"PadBitOutOfRange", {}, "# pads\n1 P1:16\n", "line 2"},
    {"UnknownOption", {"--fly"}, nullptr, "fly"},
    {"DifficultyOutOfRange", {"--stage", "1", "--difficulty", "3"}, nullptr, "difficulty"},
    {"NegativeFrames", {"--frames", "-3"}, nullptr, "a number of frames ≥ 0, not -3"},
    {"FramesNotANumber", {"--frames", "ten"}, nullptr, "a number of frames ≥ 0, not ten"},
    {"BadScreenshot", {"--screenshot", "x.png"}, nullptr, "screenshot"},
    // A run that draws nothing has no picture to save or drawing calls to log.
    {"NoDrawWithScreenshot", {"--no-draw", "--screenshot", "3:x.png"}, nullptr, "screenshot"},
    {"NoDrawWithDrawLog", {"--no-draw", "--draw-log", "draw.jsonl"}, nullptr, "draw-log"},
};

// The row's name becomes part of the test's name, so it must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Runner, RunnerRejects, testing::ValuesIn(kBadRuns),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RunnerInfo, HelpAndVersionExitZero) {
  std::string output;
  EXPECT_EQ(RunKaede({"--version"}, &output), 0);
  EXPECT_NE(output.find("kaede"), std::string::npos);
  EXPECT_EQ(RunKaede({"--help"}, &output), 0);
  EXPECT_NE(output.find("--headless"), std::string::npos);
}

}  // namespace
