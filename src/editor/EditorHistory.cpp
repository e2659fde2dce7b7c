// The editor's history: record 0 as it stood when the frame (or the drag) began is compared with the record at its
// end, and the cells that differ are kept with their contents before and after, so a step costs only the cells it
// changed and any way of changing cells (keys, mouse) is caught alike.
#include "editor/EditorHistory.h"

#include <cstdint>
#include <cstring>
#include <deque>
#include <vector>

#include "input/Input.h"
#include "platform/video/Window.h"
#include "state/GameState.h"

namespace {

// One cell's three layers before and after a step.
struct CellChange {
  uint8_t column, row;
  StageCell before[3], after[3];  // hosei, block, chara
};
using Step = std::vector<CellChange>;

struct History {
  std::deque<Step> steps;
  size_t applied = 0;     // steps[0 .. applied) are in the record; the rest can be redone
  StageRecord atStart{};  // the record when the open step began
  StageRecord latest{};   // the record as the history last left it
  bool open = false;
  int lastFrame = -2;
};
History history;

bool SameCell(const StageCell& a, const StageCell& b) {
  return a.code == b.code && a.param == b.param && a.lift == b.lift;
}

Step Difference(const StageRecord& before, const StageRecord& after) {
  Step step;
  for (int c = 0; c < kStageColumns; ++c) {
    for (int r = 0; r < kStageRows; ++r) {
      const StageCell* was[3] = {&before.hosei[c][r], &before.block[c][r], &before.chara[c][r]};
      const StageCell* now[3] = {&after.hosei[c][r], &after.block[c][r], &after.chara[c][r]};
      if (SameCell(*was[0], *now[0]) && SameCell(*was[1], *now[1]) && SameCell(*was[2], *now[2])) continue;
      CellChange change{static_cast<uint8_t>(c), static_cast<uint8_t>(r), {}, {}};
      for (int layer = 0; layer < 3; ++layer) {
        change.before[layer] = *was[layer];
        change.after[layer] = *now[layer];
      }
      step.push_back(change);
    }
  }
  return step;
}

void Apply(const Step& step, bool undo) {
  StageRecord& stage = game.stages[0];
  for (const CellChange& change : step) {
    const StageCell* cells = undo ? change.before : change.after;
    stage.hosei[change.column][change.row] = cells[0];
    stage.block[change.column][change.row] = cells[1];
    stage.chara[change.column][change.row] = cells[2];
  }
  history.latest = stage;
}

bool Held(int code) { return GetKeyCount(code) > 0; }

bool SameRecord(const StageRecord& a, const StageRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

void BeginEditFrame() {
  const int frame = CurrentFrame();
  const bool continuing = frame == history.lastFrame || frame == history.lastFrame + 1;
  // Saving and opening the same stage again (or watching a run of it) keeps its history; another stage starts anew.
  if (!continuing && !SameRecord(history.latest, game.stages[0])) ClearEditHistory();
  history.lastFrame = frame;

  if (!history.open && (Held(kKeyLeftCtrl) || Held(kKeyRightCtrl))) {
    const bool shift = Held(kKeyLeftShift) || Held(kKeyRightShift);
    if (KeyNewlyPressed(kKeyZ) && !shift) UndoEditStep();
    if (KeyNewlyPressed(kKeyY) || (KeyNewlyPressed(kKeyZ) && shift)) RedoEditStep();
  }
  // The page's own undo and redo buttons, for a player with no keys.
  if (!history.open && TouchActionNewlyPressed(kTouchUndo)) UndoEditStep();
  if (!history.open && TouchActionNewlyPressed(kTouchRedo)) RedoEditStep();
  if (!history.open) history.atStart = game.stages[0];
  history.open = true;
}

void EndEditFrame(bool stepStillOpen) {
  if (!history.open || stepStillOpen) return;
  history.open = false;
  Step step = Difference(history.atStart, game.stages[0]);
  history.latest = game.stages[0];
  if (step.empty()) return;
  history.steps.resize(history.applied);  // a new step forgets what could have been redone
  history.steps.push_back(std::move(step));
  if (history.steps.size() > static_cast<size_t>(kMostEditSteps)) history.steps.pop_front();
  history.applied = history.steps.size();
}

void UndoEditStep() {
  if (history.open || history.applied == 0) return;
  Apply(history.steps[--history.applied], true);
}

void RedoEditStep() {
  if (history.open || history.applied == history.steps.size()) return;
  Apply(history.steps[history.applied++], false);
}

int UndoableEditSteps() { return static_cast<int>(history.applied); }
int RedoableEditSteps() { return static_cast<int>(history.steps.size() - history.applied); }

size_t EditHistoryBytes() {
  size_t bytes = 0;
  for (const Step& step : history.steps) bytes += sizeof(Step) + step.capacity() * sizeof(CellChange);
  return bytes;
}

void ClearEditHistory() {
  history.steps.clear();
  history.applied = 0;
  history.open = false;
  history.latest = game.stages[0];
}
