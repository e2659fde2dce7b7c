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

// The mouse in the editor, in picture coordinates: the centre of a cell of the view, and the palette's entries.
std::string CellPoint(int column, int row) {
  return "MOUSE:" + std::to_string(column * 24 + 12) + "," + std::to_string(row * 24 + 12);
}
const std::string kOrdinaryBlockEntry = "MOUSE:550,24";
const std::string kGoalEntry = "MOUSE:520,24";
const std::string kStartEntry = "MOUSE:610,64";

// A left click (the button held one frame, then let go).
InputScript& Click(InputScript& s, const std::string& point, const std::string& button = "LMB") {
  return s.Hold(1, point + " " + button).Wait(1);
}

// An empty slot 1 opened: block selection, the cell cursor at (0, 0).
InputScript OpenEmptySlot() {
  InputScript s;
  s.Wait(2).Press("C");
  return s;
}

// The ordinary block painted by one drag along row 12 from column 0 to 12, the pointer jumping over cells.
void DragAlongRow12(InputScript& s) {
  Click(s, kOrdinaryBlockEntry);
  s.Hold(1, CellPoint(0, 12) + " LMB").Hold(1, CellPoint(8, 12) + " LMB").Hold(1, CellPoint(12, 12) + " LMB").Wait(1);
}

// A goal at (19, 0) and the start at (19, 14) by mouse, then the stage saved with the keys.
void FinishAndSave(InputScript& s) {
  Click(s, kGoalEntry);
  Click(s, CellPoint(19, 0));
  Click(s, kStartEntry);
  Click(s, CellPoint(19, 14));
  s.Press("1").Press("1").Wait(2);
}

StageRecord SavedSlot1(const std::string& dir) {
  const std::vector<unsigned char> bytes = ReadBytes(dir + "/stage/edit1.dat");
  StageRecord saved{};
  EXPECT_EQ(bytes.size(), sizeof saved);
  if (bytes.size() == sizeof saved) std::memcpy(&saved, bytes.data(), sizeof saved);
  return saved;
}

// A drag is one step: undo takes all of it back, redo (Ctrl+Y or Ctrl+Shift+Z) puts all of it again.
TEST_F(EditorRun, MouseDragPaintsEveryCrossedCellAsOneStep) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;  // each held one frame after the drag
    bool painted;
    int undo, redo;  // the history after the keys
  };
  const Case cases[] = {
      {"the drag alone", {}, true, 1, 0},
      {"undone", {"LCTRL", "LCTRL Z"}, false, 0, 1},
      {"undone, redone with Ctrl+Y", {"LCTRL", "LCTRL Z", "LCTRL", "LCTRL Y"}, true, 1, 0},
      {"undone, redone with Ctrl+Shift+Z", {"RCTRL", "RCTRL Z", "RCTRL LSHIFT", "RCTRL LSHIFT Z"}, true, 1, 0},
      {"Z without Ctrl", {"Z"}, true, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(dir_ / "stage/edit1.dat");
    InputScript s = OpenEmptySlot();
    DragAlongRow12(s);
    for (const std::string& keys : c.keys) s.Hold(1, keys);
    s.Wait(1);
    const int afterKeys = s.Frames();
    FinishAndSave(s);
    const std::vector<nlohmann::json> trace = Run(s);
    ASSERT_GE(static_cast<int>(trace.size()), afterKeys);
    EXPECT_EQ(trace[afterKeys - 1]["editor"]["undo"], c.undo);
    EXPECT_EQ(trace[afterKeys - 1]["editor"]["redo"], c.redo);
    EXPECT_EQ(trace.back()["func_state"], kSceneSlotList);

    const StageRecord saved = SavedSlot1(dir_.path());
    for (int column = 0; column <= 12; ++column) {
      EXPECT_EQ(saved.block[column][12].code, c.painted ? 1 : -1) << "column " << column;
    }
    EXPECT_EQ(saved.block[13][12].code, -1);
    EXPECT_EQ(saved.block[19][0].code, 0);
    EXPECT_EQ(saved.chara[19][14].code, 0);
  }
}

// A right click clears, the wheel lifts by one step either way (wrapping), a unique entry placed twice is moved.
TEST_F(EditorRun, RightClickClearsWheelLiftsAndUniqueEntriesMove) {
  InputScript s = OpenEmptySlot();
  DragAlongRow12(s);
  Click(s, CellPoint(2, 12), "RMB");
  s.Hold(1, CellPoint(3, 12) + " WHEEL:+1").Wait(1);
  s.Hold(1, CellPoint(4, 12) + " WHEEL:-1").Wait(1);
  Click(s, kGoalEntry);
  Click(s, CellPoint(10, 5));
  Click(s, CellPoint(12, 5));
  const int beforeSave = s.Frames();
  FinishAndSave(s);
  const std::vector<nlohmann::json> trace = Run(s);
  ASSERT_GE(static_cast<int>(trace.size()), beforeSave);
  // The drag, the clear, two lifts and two goals: six steps.
  EXPECT_EQ(trace[beforeSave - 1]["editor"]["undo"], 6);

  const StageRecord saved = SavedSlot1(dir_.path());
  EXPECT_EQ(saved.block[1][12].code, 1);
  EXPECT_EQ(saved.block[2][12].code, -1);
  EXPECT_EQ(saved.block[3][12].lift, 1);
  EXPECT_EQ(saved.block[4][12].lift, 7);
  EXPECT_EQ(saved.block[5][12].lift, 0);
  // The goal was placed at (10, 5), (12, 5) and finally (19, 0): only the last stays.
  EXPECT_EQ(saved.block[10][5].code, -1);
  EXPECT_EQ(saved.block[12][5].code, -1);
  EXPECT_EQ(saved.block[19][0].code, 0);
}

// Clicks, wheel turns and drags over the black bars (off the picture), or on the picture away from the cells and the
// palette, change nothing and move no cursor.
TEST_F(EditorRun, MouseAwayFromCellsAndPaletteDoesNothing) {
  InputScript s = OpenEmptySlot();
  for (const char* point : {"MOUSE:-5,100", "MOUSE:700,100", "MOUSE:320,-1", "MOUSE:300,500", "MOUSE:300,420",
                            "MOUSE:480,100", "MOUSE:100,360", "MOUSE:639,479"}) {
    Click(s, point);
    Click(s, point, "RMB");
    s.Hold(1, std::string(point) + " WHEEL:+1").Wait(1);
  }
  const std::vector<nlohmann::json> trace = Run(s);
  ASSERT_FALSE(trace.empty());
  for (size_t i = 3; i < trace.size(); ++i) {
    EXPECT_EQ(trace[i]["func_state"], kSceneEditSelect) << "frame " << i + 1;
    EXPECT_EQ(trace[i]["editCursor"], nlohmann::json::array({0, 0})) << "frame " << i + 1;
    EXPECT_EQ(trace[i]["paletteCursor"], nlohmann::json::array({0, 0})) << "frame " << i + 1;
    EXPECT_EQ(trace[i]["editor"]["undo"], 0) << "frame " << i + 1;
  }
}

// S runs the solver beside the game on the stage in hand. The frames go on while it searches; stage 1's record
// copied into a slot is found clearable, and W plays the run it found through to the stage clear and back.
TEST_F(EditorRun, SolverKeyFindsARunForStageOneAndItCanBeWatched) {
  LinkGameData(dir_.path());
  std::filesystem::copy_file(BuiltGameDir() + "/stage/stage1.dat", dir_ / "stage/edit1.dat");
  InputScript s;
  s.Wait(2).Press("C").Press("C").Press("S").Wait(1500);  // slot 1, "作る", search
  const int beforeWatch = s.Frames();
  s.Press("W").Wait(900);
  const std::vector<nlohmann::json> trace = Run(s);
  ASSERT_GE(static_cast<int>(trace.size()), beforeWatch);

  int searching = 0, runFrames = 0;
  for (int i = 0; i < beforeWatch; ++i) {
    searching += trace[i]["editor"]["solve"] == "searching";
    if (trace[i]["editor"]["solve"] == "clearable") runFrames = trace[i]["editor"]["solveRunFrames"];
  }
  EXPECT_GT(searching, 1) << "the search is seen over several frames";
  ASSERT_GT(runFrames, 0) << "stage 1 was not found clearable within " << beforeWatch << " frames";

  int playFrames = 0;
  bool cleared = false;
  for (size_t i = beforeWatch; i < trace.size(); ++i) {
    playFrames += trace[i]["func_state"] == kScenePlay;
    cleared |= trace[i]["func_state"] == kSceneStageClear;
  }
  EXPECT_TRUE(cleared);
  EXPECT_EQ(playFrames, runFrames);
  EXPECT_EQ(trace.back()["func_state"], kSceneEditSelect);
  EXPECT_EQ(trace.back()["editor"]["solve"], "clearable");
}

// A stage without a goal block has no way to be cleared: the search says so; S while searching would stop it.
TEST_F(EditorRun, SolverKeyFindsNoWayWithoutAGoal) {
  LinkGameData(dir_.path());
  InputScript s = OpenEmptySlot();
  Click(s, kStartEntry);
  Click(s, CellPoint(2, 11));
  s.Press("S").Wait(600);
  const std::vector<nlohmann::json> trace = Run(s);
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace.back()["editor"]["solve"], "no-way");
}
