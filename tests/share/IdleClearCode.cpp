// Stage codes carrying a maker's "clear" made by hand (see IdleClearCode.h).
#include "share/IdleClearCode.h"

#include <vector>

#include "assets/FixtureFiles.h"
#include "platform/files/Sha256.h"
#include "play/Rules.h"
#include "replay/ReplayFile.h"
#include "share/StageCode.h"
#include "state/Constants.h"

namespace {

constexpr int kNormalBlock = 1;
constexpr int kWalkerUp = 0;
constexpr int kShelfRow = kStageRows - 2;
// Columns 0 to 3 get no shelf and no walkers, so the heroine's column 1 lies outside the walkers'
// part of the stage.
constexpr int kFirstWalkerColumn = 4;

}  // namespace

StageRecord SafeStage(int walkers) {
  StageRecord record{};
  fixture::ClearStageRecord(record);
  const int bottom = kStageRows - 1;
  for (int c = 0; c < kStageColumns; ++c) record.block[c][bottom].code = kNormalBlock;
  // Placed after the floor loop because it overwrites the normal block that loop put in the last
  // column.
  record.block[kStageColumns - 1][bottom].code = kBlockGoal;
  record.chara[1][bottom - 1].code = kKindHeroine;
  for (int c = kFirstWalkerColumn; c < kStageColumns; ++c) record.block[c][kShelfRow].code = kNormalBlock;
  for (int n = 0; n < walkers; ++n) {
    const int columns = kStageColumns - kFirstWalkerColumn;
    // Walkers fill row 0 from column 4 to the right edge, then go on from column 4 of the next row
    // down.
    StageCell& cell = record.chara[kFirstWalkerColumn + n % columns][n / columns];
    cell = StageCell{kKindWalker, 0, kWalkerUp};
  }
  return record;
}

std::string CodeWithIdleClear(const StageRecord& stage, int frames, int variedFrames) {
  ReplayHeader header;
  header.game = "kaede";
  header.start = ReplayStart::Try;
  header.stage = 0;
  header.lives = kStartingLives;
  // The hash is taken over the record's raw bytes, the same bytes copied into the header's cells
  // below, so the two agree.
  header.stageHash = Sha256Hex(&stage, sizeof stage);
  // Positive only when `frames` is more than kIntroFrames + 2.
  header.playFrames = frames - kIntroFrames - 2;
  header.outcome = "clear";
  header.outcomeFrame = frames;
  const auto* bytes = reinterpret_cast<const unsigned char*>(&stage);
  header.cells.assign(bytes, bytes + sizeof stage);
  // Player 2's pad plays no part in a try: pressing it changes nothing but the input lines.
  std::vector<FrameInput> inputs(frames);
  // A fixed seed gives the same presses, and so the same code, on each call; unsigned overflow
  // simply wraps.
  unsigned pattern = 12345;
  for (int i = 0; i < variedFrames && i < frames; ++i) {
    pattern = pattern * 1103515245u + 12345u;
    inputs[i].pads[1] = static_cast<uint16_t>(pattern >> 16);
  }
  return EncodeStageCode(stage, FormatReplay(header, inputs, {}));
}
