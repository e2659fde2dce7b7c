// The editor end to end through the runner: build a stage in an empty slot, save it, then test-play it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "play/PlayFlowFixtures.h"
#include "state/GameState.h"
#include "support/InputScript.h"
#include "support/TestSupport.h"

namespace {

// Slot 1 gets a goal block at (15, 10), the start at (2, 11) and five ordinary blocks on row 12, the
// last one lifted twice; then the stage is saved. The editor's cell cursor starts at (0, 0).
InputScript BuildAndSave() {
  InputScript s;
  s.Wait(2)        // boot, editor entry
      .Press("C")  // empty slot 1: block selection
      .Press("C")  // the goal block: placement
      .Press("RIGHT", 15)
      .Press("DOWN", 10)
      .Press("C")  // placed: lift adjustment
      .Press("1")
      .Press("1")  // back to block selection
      .Press("DOWN")
      .Press("RIGHT", 3)
      .Press("C")  // the heroine's start
      .Press("LEFT", 13)
      .Press("DOWN")
      .Press("C")
      .Press("1")
      .Press("1")
      .Press("UP")
      .Press("RIGHT")
      .Press("C")  // the ordinary block
      .Press("DOWN")
      .Press("C")
      .Press("1");
  for (int i = 0; i < 4; ++i) s.Press("RIGHT").Press("C").Press("1");
  s.Press("C")
      .Press("UP", 2)
      .Press("1")  // the last block again, lifted by two
      .Press("1")  // block selection
      .Press("1")  // save
      .Wait(3);
  return s;
}

// A record with every cell of the three layers empty.
StageRecord EmptyStage() {
  StageRecord r{};
  for (auto* layer : {&r.hosei, &r.block, &r.chara}) {
    for (auto& column : *layer) {
      for (StageCell& cell : column) cell = StageCell{-1, 0, 0};
    }
  }
  return r;
}

StageRecord ExpectedStage() {
  StageRecord r = EmptyStage();
  r.block[15][10].code = 0;
  r.chara[2][11] = StageCell{0, 1, 0};
  for (int c = 2; c <= 6; ++c) r.block[c][12].code = 1;
  r.block[6][12].lift = 2;
  return r;
}

class EditorRun : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_ / "stage");
    std::filesystem::create_directories(dir_ / "save");
  }

  // Runs the game on the script from the editor's entry; returns the trace.
  std::vector<nlohmann::json> Run(const InputScript& script, const std::string& drawLog = "") {
    WriteText(dir_ / "input.txt", script.Text());
    std::vector<std::string> args = {
        "--headless",       "--workdir", dir_.path(),          "--editor", "--input",
        dir_ / "input.txt", "--trace",   dir_ / "trace.jsonl", "--frames", std::to_string(script.Frames())};
    if (!drawLog.empty()) {
      args.push_back("--draw-log");
      args.push_back(drawLog);
    }
    std::string output;
    EXPECT_EQ(RunKaede(args, &output), 0) << output;
    return ReadJsonLines(dir_ / "trace.jsonl");
  }

  TempDir dir_;
};

TEST_F(EditorRun, SavedSlotHoldsExactlyThePlacedCells) {
  const std::vector<nlohmann::json> trace = Run(BuildAndSave(), dir_ / "draw.jsonl");
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace.back()["func_state"], kSceneSlotList);

  const std::vector<unsigned char> bytes = ReadBytes(dir_ / "stage/edit1.dat");
  const StageRecord expected = ExpectedStage();
  ASSERT_EQ(bytes.size(), sizeof expected);
  StageRecord saved;
  std::memcpy(&saved, bytes.data(), sizeof saved);
  auto same = [](const StageCell& a, const StageCell& b) {
    return a.code == b.code && a.param == b.param && a.lift == b.lift;
  };
  for (int c = 0; c < kStageColumns; ++c) {
    for (int r = 0; r < kStageRows; ++r) {
      EXPECT_TRUE(same(saved.hosei[c][r], expected.hosei[c][r])) << "hosei " << c << "," << r;
      EXPECT_TRUE(same(saved.block[c][r], expected.block[c][r])) << "block " << c << "," << r;
      EXPECT_TRUE(same(saved.chara[c][r], expected.chara[c][r])) << "chara " << c << "," << r;
    }
  }
  EXPECT_EQ(saved.trailer, 0);

  // The slot screen after saving names the slot, in white under the cursor.
  bool shown = false;
  const int lastFrame = static_cast<int>(trace.size());
  for (const nlohmann::json& call : ReadJsonLines(dir_ / "draw.jsonl")) {
    if (call["frame"] == lastFrame && call["op"] == "text" && call["text"] == "edit1") {
      shown = call["colour"] == 0xFFFFFF;
    }
  }
  EXPECT_TRUE(shown);
}

TEST_F(EditorRun, TestPlayStartsStageZeroAndGivingUpReturnsToTheSlot) {
  InputScript script = BuildAndSave();
  script
      .Press("C")      // slot 1 is stored: make or play
      .Press("RIGHT")  // "遊ぶ"
      .Press("C")      // game start
      .Wait(90)        // intro, set-up, a few frames of play
      .Press("2")      // pause
      .Press("RIGHT")  // "あきらめる"
      .Press("C")
      .Wait(2);
  const std::vector<nlohmann::json> trace = Run(script, dir_ / "draw.jsonl");
  ASSERT_FALSE(trace.empty());

  int introFrame = 0;
  bool played = false;
  for (size_t i = 0; i < trace.size(); ++i) {
    if (trace[i]["func_state"] == kSceneStageIntro && introFrame == 0) introFrame = static_cast<int>(i) + 2;
    played |= trace[i]["func_state"] == kScenePlay;
  }
  ASSERT_NE(introFrame, 0);
  EXPECT_TRUE(played);
  EXPECT_EQ(trace.back()["func_state"], kSceneSlotList);
  EXPECT_EQ(trace.back()["stageNumber"], 0);
  EXPECT_EQ(trace.back()["quitTarget"], kSceneSlotList);
  EXPECT_EQ(trace.back()["slotCursor"], nlohmann::json::array({0, 0}));

  bool stageZero = false;
  for (const nlohmann::json& call : ReadJsonLines(dir_ / "draw.jsonl")) {
    if (call["frame"] == introFrame && call["op"] == "text") stageZero |= call["text"] == "STAGE　0";
  }
  EXPECT_TRUE(stageZero);
}

// A slot file no editor wrote, with lifts below 0 and above 7: the editor shows each of those cells at the
// nearest lift of 0-7, where play puts them.
TEST_F(EditorRun, CellsWithForeignLiftsShowAtTheNearestLift) {
  StageRecord stage = EmptyStage();
  stage.chara[2][11] = StageCell{0, 1, 0};
  stage.block[15][10] = StageCell{0, 0, 1000};
  stage.block[5][5] = StageCell{1, 0, 9};
  stage.block[8][5] = StageCell{1, 0, -3};
  stage.chara[12][3] = StageCell{6, 0, -2147483647 - 1};
  WriteStageFile(dir_ / "stage/edit1.dat", stage);
  InputScript script;
  script.Wait(2).Press("C").Press("C").Wait(1);  // slot 1, "作る": block selection
  const std::vector<nlohmann::json> trace = Run(script, dir_ / "draw.jsonl");
  ASSERT_FALSE(trace.empty());
  ASSERT_EQ(trace.back()["func_state"], kSceneEditSelect);

  struct Picture {
    double x, y;
  };
  const Picture expected[] = {
      {15 * 24 + 12, 10 * 24 + 12 - 7 * 3},    // the goal block, lift 1000
      {5 * 24 + 12, 5 * 24 + 12 - 7 * 3},      // lift 9
      {8 * 24 + 12, 5 * 24 + 12},              // lift -3
      {(12 * 32 + 16) * 0.75, 3 * 32 * 0.75},  // ねね, the lowest lift there is
  };
  const int lastFrame = static_cast<int>(trace.size());
  const std::vector<nlohmann::json> calls = ReadJsonLines(dir_ / "draw.jsonl");
  for (const Picture& picture : expected) {
    int drawn = 0;
    for (const nlohmann::json& call : calls) {
      drawn += call["frame"] == lastFrame && call["op"] == "rotatedF" && call["scale"] == 0.75 &&
               call["x"] == picture.x && call["y"] == picture.y;
    }
    EXPECT_EQ(drawn, 1) << "at " << picture.x << ", " << picture.y;
  }
}

}  // namespace
