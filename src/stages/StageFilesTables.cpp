// The stage tables filled at start-up (screens of each stage, block properties) and the cell rules.
#include "stages/StageFiles.h"

#include "state/StageLift.h"

namespace {

// How many screens (consecutive records) make up each stage number 0-19.
constexpr int kScreensPerStage[kStageNumbers] = {1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 4, 2, 2, 2, 2};
constexpr int kHoseiOrdinary = -1;
constexpr int kHoseiHardOnly = 1;

struct BlockTypeRow {
  int code;
  BlockType type;
};

// Fields: image, width, height, flag, part, hitLeft, hitRight, hitTop, hitBottom, arrowDir.
// Codes without a row keep an all-zero entry: image slot 0 and a hit rectangle that is one point.
constexpr BlockTypeRow kBlockTypeRows[] = {
    {0, {0, 32, 32, 0, 0, 0, 32, 0, 32, 0}},    // goal block
    {1, {1, 32, 32, 0, 0, 0, 32, 0, 24, 0}},    // ordinary block: the bottom 8 pixels are open
    {2, {2, 32, 32, 0, 0, 0, 32, 0, 32, 0}},    // block hit on its full cell
    {5, {5, 32, 32, 0, 0, 14, 18, 14, 18, 0}},  // arrow up
    {6, {6, 32, 32, 0, 0, 14, 18, 14, 18, 1}},  // arrow down
    {7, {7, 32, 32, 0, 0, 14, 18, 14, 18, 2}},  // arrow right
    {8, {8, 32, 32, 0, 0, 14, 18, 14, 18, 3}},  // arrow left
    {9, {9, 32, 32, 1, 1, 10, 22, 0, 26, 0}},   // ladders
    {10, {9, 32, 32, 1, 2, 10, 22, 0, 26, 0}}, {11, {9, 32, 32, 1, 3, 10, 22, 0, 26, 0}},
    {33, {10, 0, 0, 1, 0, 0, 0, 0, 0, 0}},  // the big enemy's marker
    {34, {11, 0, 0, 1, 0, 0, 0, 0, 0, 0}},  // its second picture
};

}  // namespace

// Start-up: record numbers are handed out in order to the screens of stages 1-15; stage 0 is record 0.
void FillStageTables() {
  int next = 1;
  for (int s = 0; s < kStageNumbers; ++s) {
    game.stageScreenCount[s] = kScreensPerStage[s];
    for (int p = 0; p < kMaxScreens; ++p) game.stageScreens[s][p] = 0;
    if (s < 1 || s > kLastStageWithRecords) continue;  // 16-19 have counts but keep record 0
    for (int p = 0; p < kScreensPerStage[s]; ++p) game.stageScreens[s][p] = next++;
  }
}

void FillBlockTypes() {
  for (BlockType& type : game.blockTypes) type = BlockType{};
  for (const BlockTypeRow& row : kBlockTypeRows) game.blockTypes[row.code] = row.type;
}

// Ladder codes and the zero of an empty record close a cell in both difficulties.
bool IsCellLive(int hoseiCode) {
  if (hoseiCode == kHoseiOrdinary) return true;
  return hoseiCode == kHoseiHardOnly && game.difficulty == kDifficultyHard;
}

// Codes outside the table have the empty entry's rectangle: the cell's top-left corner.
HitRect BlockHitRect(int code, int column, int row, int screen, int lift) {
  BlockType type{};
  if (code >= 0 && code < kBlockTypeCount) type = game.blockTypes[code];
  const double x = column * kCellSize - screen * kScreenWidth;
  const double y = row * kCellSize;
  const double raise = kLiftStepPixels * ClampLift(lift);
  return HitRect{x + type.hitLeft, x + type.hitRight, y + type.hitTop - raise, y + type.hitBottom - raise};
}

int StageScreenCount() {
  if (game.stageNumber < 0 || game.stageNumber >= kStageNumbers) return 0;
  const int count = game.stageScreenCount[game.stageNumber];
  if (count < 0) return 0;
  return count < kMaxScreens ? count : kMaxScreens;
}

StageRecord* StageScreen(int screen) {
  if (screen < 0 || screen >= StageScreenCount()) return nullptr;
  const int record = game.stageScreens[game.stageNumber][screen];
  if (record < 0 || record >= kStageRecordCount) return nullptr;
  return &game.stages[record];
}
