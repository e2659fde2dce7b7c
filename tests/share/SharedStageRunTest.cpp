// Stage codes from outside the game: --stage-code of a slot, --open of that code (or a link, or a .kfstage
// file) into test play, the maker's clear carried along, and refused codes that change no file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "share/IdleClearCode.h"
#include "support/InputScript.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

constexpr int kScenePlayForTest = 100;
const std::string kSolution = SourceDir() + "/tools/content/solutions/stage01-normal.txt";

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every edit slot file's bytes, to see that nothing was written.
std::map<std::string, std::vector<unsigned char>> EditSlots(const std::string& work) {
  std::map<std::string, std::vector<unsigned char>> slots;
  for (const auto& entry : fs::directory_iterator(work + "/stage")) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("edit", 0) == 0) slots[name] = ReadBytes(entry.path().string());
  }
  return slots;
}

class SharedStageRun : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(BuiltGameDir(), work.path(), fs::copy_options::recursive);
    // Slot 3 holds stage 1's screen; slot 5 another stage, which no code may touch.
    fs::copy_file(work / "stage/stage1.dat", work / "stage/edit3.dat");
    fs::copy_file(work / "stage/stage2.dat", work / "stage/edit5.dat");
  }
  std::string StageCode(int slot) {
    std::string output;
    EXPECT_EQ(RunKaede({"--headless", "--workdir", work.path(), "--stage-code", std::to_string(slot)}, &output), 0)
        << output;
    return output.substr(0, output.find('\n'));
  }
  // Opens the code and chooses to play it (decide on the opened stage's first line), for 120 frames: the first play
  // frame's heroine, and what the runner said.
  int Open(const std::string& codeOrFile, nlohmann::json& heroine, std::string& output) {
    const std::string trace = files / "trace.jsonl";
    WriteText(files / "play.txt", "2\n1 C\n");
    const int status = RunKaede({"--headless", "--no-draw", "--workdir", work.path(), "--open", codeOrFile, "--input",
                                 files / "play.txt", "--frames", "120", "--trace", trace},
                                &output);
    for (const nlohmann::json& frame : ReadJsonLines(trace)) {
      if (frame["func_state"] == 100) {
        heroine = frame["heroine"];
        break;
      }
    }
    return status;
  }
  // Stage 1 cleared from slot 3 through the editor, as a player would: the recorder keeps the maker's clear.
  void ClearSlotThreeAsItsMaker() {
    // Right twice to slot 3, decide, Right to "遊ぶ", decide: the intro comes on frame 12, the try's frame 1.
    std::string script = "2\n1 RIGHT\n1\n1 RIGHT\n1\n1 C\n1\n1 RIGHT\n1\n1 C\n";
    std::istringstream best(ReadText(work / "replays/stage01-normal-best.txt"));
    bool first = true;
    for (std::string line; std::getline(best, line);) {
      if (line.empty() || line[0] == '#') continue;
      const size_t space = std::min(line.find(' '), line.size());
      if (first) line = std::to_string(std::stoi(line.substr(0, space)) - 1) + line.substr(space);
      first = false;
      script += line + "\n";
    }
    WriteText(files / "maker.txt", script);
    ASSERT_EQ(RunKaede({"--headless", "--no-draw", "--workdir", work.path(), "--editor", "--input", files / "maker.txt",
                        "--frames", "430"}),
              0);
  }
  TempDir work;
  TempDir files;
};

TEST_F(SharedStageRun, ASlotsCodeOpensInTestPlayAndNoSlotChanges) {
  const auto slotsBefore = EditSlots(work.path());
  const std::string code = StageCode(3);
  ASSERT_EQ(code.rfind("KF1.", 0), 0u) << code;
  WriteText(files / "stage.kfstage", code + "\n");
  const std::string link = "https://example.org/kaede/index.html#stage=" + code;
  for (const std::string& what : {code, link, files / "stage.kfstage"}) {
    SCOPED_TRACE(what.substr(0, 60));
    nlohmann::json heroine;
    std::string output;
    ASSERT_EQ(Open(what, heroine, output), 0) << output;
    EXPECT_NE(output.find("not cleared by its maker"), std::string::npos) << output;
    // Stage 1's heroine starts in column 0, row 11: she stands on the cell's bottom edge, at its middle.
    ASSERT_TRUE(heroine.is_object());
    EXPECT_EQ(heroine["x"], 16.0);
    EXPECT_EQ(heroine["y"], 384.0);
  }
  EXPECT_EQ(EditSlots(work.path()), slotsBefore);
}

TEST_F(SharedStageRun, TheMakersClearRidesAlongAndIsCheckedWhenOpened) {
  ASSERT_EQ(RunKaede({"--headless", "--no-draw", "--workdir", work.path(), "--stage", "1", "--input", kSolution,
                      "--frames", "568"}),
            0);
  ClearSlotThreeAsItsMaker();
  const std::string code = StageCode(3);
  EXPECT_EQ(std::count(code.begin(), code.end(), '.'), 3) << code;
  nlohmann::json heroine;
  std::string output;
  ASSERT_EQ(Open(code, heroine, output), 0) << output;
  EXPECT_NE(output.find("cleared by its maker in 0:05.66"), std::string::npos) << output;
  // Slot 5 holds another stage: its code carries no clear.
  const std::string other = StageCode(5);
  EXPECT_EQ(std::count(other.begin(), other.end(), '.'), 2);
}

TEST_F(SharedStageRun, RefusedCodesSayWhyAndChangeNothing) {
  const auto slotsBefore = EditSlots(work.path());
  std::string code = StageCode(3);
  code[8] = code[8] == 'A' ? 'B' : 'A';
  WriteText(files / "long.kfstage", "KF1." + std::string(300 * 1024, 'A') + ".00000000");
  struct Case {
    std::string what;
    const char* message;
  };
  const Case cases[] = {
      {code, "its check does not match"},
      {"KF9.AAAA.00000000", "newer version"},
      {files / "long.kfstage", "too long"},
      {"nothing-like-a-code", "not a stage code"},
  };
  for (const Case& c : cases) {
    std::string output;
    EXPECT_EQ(RunKaede({"--headless", "--workdir", work.path(), "--open", c.what, "--frames", "5"}, &output), 2);
    EXPECT_NE(output.find(c.message), std::string::npos) << output;
  }
  std::string output;
  EXPECT_EQ(RunKaede({"--headless", "--workdir", work.path(), "--stage-code", "7"}, &output), 2);
  EXPECT_NE(output.find("holds no stage"), std::string::npos) << output;
  EXPECT_EQ(EditSlots(work.path()), slotsBefore);
}

// A code whose maker's clear lasts 2,160,000 frames (the most a replay may hold) with 64 walkers on its stage,
// 3,000 characters long: --open refuses the clear by its header, before a frame of it is played.
TEST_F(SharedStageRun, AClearLongerThanAnyTryIsRefusedUnplayed) {
  const std::string code = CodeWithIdleClear(SafeStage(64), 2160000, 435);
  ASSERT_GE(code.size(), 3000u);
  nlohmann::json heroine;
  std::string output;
  ASSERT_EQ(Open(code, heroine, output), 0) << output;
  EXPECT_NE(output.find("its maker's clear does not replay: it lasts 2160000 frames, more than"), std::string::npos)
      << output;
  // The stage itself opens as any other.
  ASSERT_TRUE(heroine.is_object());
  EXPECT_EQ(heroine["x"], 48.0);
}

// Pasted in the editor, a maker's clear is checked while the slot screen's frames go on: the line saying so is
// drawn in several frames, one after the other, and then the clear is found to replay and the stage is in the slot.
TEST_F(SharedStageRun, APastedClearIsCheckedWhileTheFramesGoOn) {
  ASSERT_EQ(RunKaede({"--headless", "--no-draw", "--workdir", work.path(), "--stage", "1", "--input", kSolution,
                      "--frames", "568"}),
            0);
  ClearSlotThreeAsItsMaker();
  WriteText(files / "code.txt", StageCode(3));
  InputScript s;
  s.Wait(2).Press("DOWN").Press("RIGHT").Hold(1, "LCTRL").Hold(1, "LCTRL V").Wait(40);  // slot 7
  WriteText(files / "paste.txt", s.Text());
  const std::string draws = files / "draw.jsonl";
  ASSERT_EQ(RunKaede({"--headless", "--workdir", work.path(), "--editor", "--clipboard", files / "code.txt", "--input",
                      files / "paste.txt", "--frames", std::to_string(s.Frames()), "--draw-log", draws}),
            0);
  std::vector<int> checking;
  int cleared = 0;
  for (const nlohmann::json& call : ReadJsonLines(draws)) {
    if (call["op"] != "text") continue;
    const std::string text = call["text"];
    if (text.rfind("作者のクリアを確かめています", 0) == 0) checking.push_back(call["frame"]);
    if (text == "作者がクリアしています　タイム　0:05.66" && cleared == 0) cleared = call["frame"];
  }
  ASSERT_GE(checking.size(), 2u);
  for (size_t i = 1; i < checking.size(); ++i) EXPECT_EQ(checking[i], checking[i - 1] + 1);
  EXPECT_EQ(cleared, checking.back() + 1);
  EXPECT_EQ(ReadBytes(work / "stage/edit7.dat"), ReadBytes(work / "stage/edit3.dat"));
}

// An opened code waits on its own screen: only the player's choice plays it or writes a slot, and a slot that holds a
// stage is replaced only after asking. Slots 3 and 5 hold stages, so the first empty slot is 1.
TEST_F(SharedStageRun, AnOpenedStageIsPlayedOrKeptAsThePlayerChooses) {
  const std::string code = StageCode(3);
  struct Case {
    const char* name;
    std::vector<const char*> presses;
    int slotWritten;  // 0: none
    int lastScene;
    bool played;
  };
  const Case cases[] = {
      {"play", {"C"}, 0, kScenePlayForTest, true},
      {"keep", {"DOWN", "C"}, 1, 51, false},
      {"keep and play", {"DOWN", "DOWN", "C"}, 1, kScenePlayForTest, true},
      {"keep in a full slot, then say no", {"DOWN", "RIGHT", "RIGHT", "RIGHT", "RIGHT", "C", "1"}, 0, 70, false},
      {"keep in a full slot, then say yes", {"DOWN", "RIGHT", "RIGHT", "RIGHT", "RIGHT", "C", "C"}, 5, 51, false},
      {"back", {"1"}, 0, 1, false},
  };
  const std::vector<unsigned char> stage = ReadBytes(work / "stage/edit3.dat");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(work / "stage/edit1.dat");
    fs::copy_file(work / "stage/stage2.dat", work / "stage/edit5.dat", fs::copy_options::overwrite_existing);
    auto expected = EditSlots(work.path());
    if (c.slotWritten != 0) expected["edit" + std::to_string(c.slotWritten) + ".dat"] = stage;
    InputScript s;
    s.Wait(2);
    for (const char* key : c.presses) s.Press(key);
    s.Wait(c.played ? 70 : 2);
    WriteText(files / "choose.txt", s.Text());
    ASSERT_EQ(RunKaede({"--headless", "--no-draw", "--workdir", work.path(), "--open", code, "--input",
                        files / "choose.txt", "--frames", std::to_string(s.Frames()), "--trace", files / "t.jsonl"}),
              0);
    const std::vector<nlohmann::json> trace = ReadJsonLines(files / "t.jsonl");
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace[1]["func_state"], 70);
    EXPECT_EQ(trace[1]["openedSlot"], 1);
    EXPECT_EQ(trace.back()["func_state"], c.lastScene);
    EXPECT_EQ(EditSlots(work.path()), expected);
  }
}

// The screen says in words what the maker's clear is: cleared in a time, none, or one that does not replay.
TEST_F(SharedStageRun, TheOpenedStageSaysWhatItsMakersClearIs) {
  ASSERT_EQ(RunKaede({"--headless", "--no-draw", "--workdir", work.path(), "--stage", "1", "--input", kSolution,
                      "--frames", "568"}),
            0);
  ClearSlotThreeAsItsMaker();
  struct Case {
    std::string code;
    const char* state;
    const char* line;
  };
  const Case cases[] = {
      {StageCode(3), "verified", "作者がクリアしています　タイム　0:05.66"},
      {StageCode(5), "none", "作者のクリアはついていません"},
      {CodeWithIdleClear(SafeStage(1), 2160000, 435), "fails", "作者のクリアが再生できません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    ASSERT_EQ(RunKaede({"--headless", "--workdir", work.path(), "--open", c.code, "--frames", "3", "--trace",
                        files / "t.jsonl", "--draw-log", files / "draw.jsonl"}),
              0);
    EXPECT_EQ(ReadJsonLines(files / "t.jsonl").back()["openedClear"], c.state);
    bool said = false;
    for (const nlohmann::json& call : ReadJsonLines(files / "draw.jsonl")) {
      said = said || (call["op"] == "text" && call["text"] == c.line);
    }
    EXPECT_TRUE(said) << c.line;
  }
}

}  // namespace
