// Taps (and clicks) on the menus, through the runner as a player meets them: a tap on a line chooses it, a second tap
// on it decides, a tap on a hint presses its button; a tap that gives up a try is kept in the try's replay.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "menu/SettingsLines.h"
#include "support/InputScript.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// A tap where the screens draw their lines (the picture's own pixels).
std::string TapAt(int x, int y) { return "MOUSE:" + std::to_string(x) + "," + std::to_string(y) + " TAP"; }

const std::string kTitleStart = TapAt(300, 280), kTitleConfig = TapAt(300, 350);
const std::string kRecordsHint = TapAt(500, 430), kEditorHint = TapAt(500, 470), kBackHint = TapAt(500, 470);
const std::string kSlotThree = TapAt(300, 116);
const std::string kKeyConfigLine = TapAt(300, 135), kKeyMenuBack = TapAt(300, 255);
const std::string kSecondKeyboard = TapAt(100, 235), kCancelLine = TapAt(100, 395);
const std::string kSettingsHint = TapAt(500, 410), kSettingsBack = TapAt(100, 362);

class MenuTaps : public ::testing::Test {
 protected:
  void SetUp() override { fs::copy(BuiltGameDir(), work_.path(), fs::copy_options::recursive); }

  // The trace of a run from boot on the script, with the runner's options.
  std::vector<nlohmann::json> Play(const InputScript& script, std::vector<std::string> options = {}) {
    WriteText(files_ / "input.txt", script.Text());
    std::vector<std::string> args = {"--headless", "--no-draw",           "--workdir", work_.path(),
                                     "--input",    files_ / "input.txt",  "--frames",  std::to_string(script.Frames()),
                                     "--trace",    files_ / "trace.jsonl"};
    args.insert(args.end(), options.begin(), options.end());
    std::string output;
    EXPECT_EQ(RunKaede(args, &output), 0) << output;
    return ReadJsonLines(files_ / "trace.jsonl");
  }

  TempDir work_, files_;
};

TEST_F(MenuTaps, ATapChoosesALineAndASecondDecides) {
  struct Case {
    const char* what;
    std::vector<std::string> taps;  // each held one frame, then three frames of nothing
    int scene;                      // where the run ends
    const char* field;              // and a field of the state then
    nlohmann::json value;
  };
  const Case cases[] = {
      {"one tap on CONFIG only chooses it", {kTitleConfig}, 1, "titleCursor", 2},
      {"a second tap on CONFIG opens the key menu", {kTitleConfig, kTitleConfig}, 30, "configMenuCursor", 0},
      {"a tap on the chosen START starts a game", {kTitleStart}, 80, "stageNumber", 1},
      {"a tap on the editor's hint opens the slot screen", {kEditorHint}, 51, "slotCursor", {0, 0}},
      {"slot 3 chosen by one tap, opened empty by a second",
       {kEditorHint, kSlotThree, kSlotThree},
       52,
       "slotCursor",
       {2, 0}},
      {"one tap on slot 3 only chooses it", {kEditorHint, kSlotThree}, 51, "slotCursor", {2, 0}},
      {"the key menu's back line, chosen and decided",
       {kTitleConfig, kTitleConfig, kKeyMenuBack, kKeyMenuBack},
       1,
       "titleCursor",
       2},
      {"the second keyboard, chosen and decided",
       {kTitleConfig, kTitleConfig, kKeyConfigLine, kSecondKeyboard, kSecondKeyboard},
       32,
       "configDevice",
       3},
      {"a tap on a row of the assignment screen puts the marker there",
       {kTitleConfig, kTitleConfig, kKeyConfigLine, kSecondKeyboard, kSecondKeyboard, TapAt(100, 150)},
       32,
       "configItem",
       3},
      {"the assignment screen's cancel line acts at once",
       {kTitleConfig, kTitleConfig, kKeyConfigLine, kSecondKeyboard, kSecondKeyboard, kCancelLine},
       31,
       "configDevice",
       3},
      {"the records hint opens the records, their back hint leaves them",
       {kRecordsHint, kBackHint},
       1,
       "titleCursor",
       0},
      {"one tap on the settings' back line only chooses it",
       {kSettingsHint, kSettingsBack},
       61,
       "settingsCursor",
       kBackLine},
      {"a second tap on the settings' back line leaves them",
       {kSettingsHint, kSettingsBack, kSettingsBack},
       1,
       "titleCursor",
       0},
  };
  for (const Case& c : cases) {
    InputScript s;
    s.Wait(3);
    for (const std::string& tap : c.taps) s.Hold(1, tap).Wait(3);
    const std::vector<nlohmann::json> trace = Play(s);
    ASSERT_FALSE(trace.empty()) << c.what;
    const nlohmann::json& last = trace.back();
    EXPECT_EQ(last["func_state"], c.scene) << c.what;
    EXPECT_EQ(last[c.field], c.value) << c.what;
  }
}

// The pause menu's taps work through the buttons a try's replay keeps: the kept replay of a try given up by two taps
// on "あきらめる" verifies.
TEST_F(MenuTaps, ATryGivenUpByTapsReplaysAsPlayed) {
  const std::string giveUp = TapAt(430, 240);
  // Stage 1's way in, through its conversation to the first frame of play, as its stored solution goes.
  InputScript s;
  std::ifstream solution(SourceDir() + "/tools/content/solutions/stage01-normal.txt");
  for (std::string line; std::getline(solution, line) && line != "# play";) {
    std::istringstream words(line);
    int count = 0;
    std::string keys, key;
    if (line.empty() || line[0] == '#' || !(words >> count)) continue;
    while (words >> key) keys += (keys.empty() ? "" : " ") + key;
    s.Hold(count, keys);
  }
  s.Wait(30).Press("2").Wait(5);
  const int paused = s.Frames();
  s.Hold(1, giveUp).Wait(3);
  const int chosen = s.Frames();
  s.Hold(1, giveUp).Wait(10);
  const std::vector<nlohmann::json> trace = Play(s, {"--stage", "1"});
  ASSERT_GE(static_cast<int>(trace.size()), s.Frames());
  EXPECT_EQ(trace[paused - 1]["func_state"], 92) << "the pause key did not pause the try";
  EXPECT_EQ(trace[chosen - 1]["pauseChoice"], 1) << "one tap did not choose giving up";
  EXPECT_EQ(trace[chosen - 1]["func_state"], 92) << "one tap gave up";
  EXPECT_NE(trace.back()["func_state"], 92) << "the second tap did not give up";
  const std::string last = work_ / "replays/stage01-normal-last.txt";
  ASSERT_TRUE(FileExists(last));
  std::string output;
  EXPECT_EQ(RunKaede({"--verify-replay", last, "--workdir", work_.path()}, &output), 0) << output;
}

}  // namespace
