// Small stages built in memory for the play tests, and the same stages written as files for game runs.
#include "play/PlayFlowFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <fstream>

#include "stages/StageFiles.h"

// Sets up small stages directly in the global game state and reads scenes back from runner traces.
// StartFixtureStage comes before the placing functions, because its reset and clearing would wipe
// what they wrote. It sets stageNumber before asking for the screen count, which belongs to the
// current stage. WriteStageFile then saves a single screen's record for a run of the game.
void StartFixtureStage(int stageNumber, int difficulty) {
  ResetGameState();
  FillStageTables();
  FillBlockTypes();
  game.stageNumber = stageNumber;
  game.difficulty = difficulty;
  for (int p = 0; p < StageScreenCount(); ++p) {
    StageRecord& record = FixtureScreen(p);
    for (int column = 0; column < kStageColumns; ++column) {
      for (int row = 0; row < kStageRows; ++row) {
        record.hosei[column][row] = StageCell{-1, 0, 0};
        record.block[column][row] = StageCell{-1, 0, 0};
        record.chara[column][row] = StageCell{-1, 0, 0};
      }
    }
  }
}

StageRecord& FixtureScreen(int screen) {
  StageRecord* record = StageScreen(screen);
  // Throwing here stops a test with a wrong screen number before it writes through a null pointer.
  if (record == nullptr) throw std::out_of_range("no such screen in the fixture stage");
  return *record;
}

void PutBlock(int column, int row, int code, int lift, int hosei, int screen) {
  StageRecord& record = FixtureScreen(screen);
  // Replaces the whole cell, but only the code of the marker, whose other fields stay as they
  // were.
  record.block[column][row] = StageCell{code, 0, lift};
  record.hosei[column][row].code = hosei;
}

void PutCharacter(int column, int row, int code, int param, int screen) {
  FixtureScreen(screen).chara[column][row] = StageCell{code, param, 0};
}

void PutFloor(int row, int first, int last, int screen) {
  for (int column = first; column <= last; ++column) PutBlock(column, row, 1, 0, -1, screen);
}

Actor& PlaceHeroine(double x, double y) {
  Actor& h = game.heroine;
  // Starts from a blank actor so nothing from an earlier placement survives; the box below is
  // relative to her feet, 40 up and 10 to each side.
  h = Actor{};
  h.kind = 0;
  h.active = true;
  h.x = x;
  h.y = y;
  h.dir = 1;
  h.box[0] = -10;
  h.box[1] = 10;
  h.box[2] = -40;
  h.box[3] = 0;
  return h;
}

Actor& PlaceActor(int slot, int kind, double x, double y) {
  Actor& a = game.actors[slot];
  a = Actor{};
  a.kind = kind;
  a.active = true;
  a.x = x;
  a.y = y;
  a.box[0] = -10;
  a.box[1] = 10;
  a.box[2] = -10;
  a.box[3] = 10;
  return a;
}

void SetButton(ButtonId button, int counter) { game.buttons[0][button] = counter; }

void ReleaseAllButtons() {
  for (int32_t& counter : game.buttons[0]) counter = 0;
}

// Each further screen lies 640 to the left: column 2 on screen 1 starts at 64 - 640 = -576.
double CellLeft(int column, int screen) { return column * kCellSize - screen * kScreenWidth; }
double CellTop(int row) { return row * kCellSize; }

void WriteStageFile(const std::string& path, const StageRecord& record) {
  const char* bytes = reinterpret_cast<const char*>(&record);
  // A cell value of 10 is enough to trip this. On failure the function returns without writing,
  // but the caller carries on.
  ASSERT_EQ(std::memchr(bytes, 0x0A, sizeof record), nullptr) << "fixture would need line-end translation";
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes, sizeof record);
}

std::vector<int> ScenesVisited(const std::vector<nlohmann::json>& trace) {
  std::vector<int> scenes;
  for (const nlohmann::json& frame : trace) {
    const int scene = frame["func_state"];
    // Only a change of scene adds an entry, so a scene entered again later is listed again.
    if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
  }
  return scenes;
}

int FirstFrameIn(const std::vector<nlohmann::json>& trace, int scene, size_t from) {
  for (size_t i = from; i < trace.size(); ++i) {
    if (trace[i]["func_state"] == scene) return static_cast<int>(i);
  }
  // Also the result when from lies past the end, so callers check it before indexing.
  return -1;
}
