// The records screen after a table of clears: each best's medal beside its time, and the medals counted per
// difficulty under the table.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "play/Medals.h"
#include "replay/Recorder.h"
#include "replay/ReplayFile.h"
#include "support/InputScript.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// A stored best of a stage: a clear of that many frames of play.
void StoreBest(const std::string& folder, int stage, int difficulty, int playFrames) {
  ReplayHeader h;
  h.game = "kaede 0.1.0";
  h.start = ReplayStart::Try;
  h.stage = stage;
  h.difficulty = difficulty;
  h.lives = 10;
  h.stageHash = std::string(64, 'a');
  h.playFrames = playFrames;
  h.frames = playFrames + 62;
  h.outcome = "clear";
  h.outcomeFrame = h.frames;
  WriteText(folder + "/" + StageReplayPath(stage, difficulty, "best"),
            FormatReplay(h, std::vector<FrameInput>(h.frames), {}));
}

// The texts the records screen drew in the run's last frames.
std::vector<nlohmann::json> RecordsTexts(const std::string& folder) {
  TempDir files;
  InputScript s;
  s.Wait(3).Press("X").Wait(3);
  WriteText(files / "input.txt", s.Text());
  std::string output;
  EXPECT_EQ(RunKaedeAfter("LANGUAGE= LC_ALL= LC_MESSAGES= LANG=C ",
                          {"--headless", "--workdir", folder, "--input", files / "input.txt", "--frames",
                           std::to_string(s.Frames()), "--draw-log", files / "draw.jsonl"},
                          &output),
            0)
      << output;
  std::vector<nlohmann::json> texts;
  for (const auto& call : ReadJsonLines(files / "draw.jsonl")) {
    if (call["op"] == "text" && call["frame"] == s.Frames()) texts.push_back(call);
  }
  return texts;
}

bool Drawn(const std::vector<nlohmann::json>& texts, const std::string& text) {
  for (const auto& call : texts) {
    if (call["text"] == text) return true;
  }
  return false;
}

TEST(Records, EachBestShowsItsMedalAndEachDifficultyCountsThem) {
  struct Clear {
    int stage, difficulty;
    int percentOfTarget;  // the best's time against the stage's target, rounded down to whole frames
    const char* medal;    // as drawn after the time, nullptr for none
  };
  const Clear clears[] = {
      {1, 1, 99, "プラチナ"},  {2, 1, 100, "ゴールド"}, {3, 1, 125, "ゴールド"},  {4, 1, 126, "シルバー"},
      {5, 1, 250, "ブロンズ"}, {6, 1, 300, nullptr},    {15, 1, 160, "シルバー"}, {1, 2, 90, "プラチナ"},
      {8, 2, 200, "ブロンズ"}, {9, 2, 251, nullptr},
  };
  TempDir folder;
  LinkGameData(folder.path());
  fs::create_directories(folder / "replays");
  for (const Clear& c : clears) {
    StoreBest(folder.path(), c.stage, c.difficulty, StoryStageTarget(c.stage, c.difficulty) * c.percentOfTarget / 100);
  }
  const std::vector<nlohmann::json> texts = RecordsTexts(folder.path());
  ASSERT_FALSE(texts.empty());
  EXPECT_TRUE(Drawn(texts, "ＮＯＲＭＡＬ　プラチナ 1　ゴールド 2　シルバー 2　ブロンズ 1"));
  EXPECT_TRUE(Drawn(texts, "ＨＡＲＤ　プラチナ 1　ゴールド 0　シルバー 0　ブロンズ 1"));
  // Each medal stands on its stage's row, in its difficulty's column; a best too slow for one shows none.
  for (const Clear& c : clears) {
    const int column = c.difficulty == 1 ? 300 : 460;
    int found = 0;
    for (const auto& call : texts) {
      const int x = call["x"].get<int>();
      if (x <= column || x >= column + 160 || call["y"] != 76 + (c.stage - 1) * 21) continue;
      if (call["text"].get<std::string>().find(':') != std::string::npos) continue;
      ++found;
      if (c.medal) {
        EXPECT_EQ(call["text"], c.medal) << "stage " << c.stage;
      }
    }
    EXPECT_EQ(found, c.medal ? 1 : 0) << "stage " << c.stage << " difficulty " << c.difficulty;
  }
}

}  // namespace
