// The cells a moving actor can touch: the stage scan order restricted to the columns its box reaches.
#pragma once

#include <algorithm>
#include <cmath>

#include "stages/StageFiles.h"
#include "state/GameState.h"

// Every column of every screen, as the plain stage scan: the reference the nearby scan is checked against.
void UseFullCellScan(bool full);
bool FullCellScanInUse();

// The columns of one screen whose cells of codes firstCode ... lastCode can reach the actor's box sideways.
struct ColumnSpan {
  int first, last;  // empty when first > last
};
ColumnSpan NearbyColumns(const Actor& actor, int firstCode, int lastCode, int screen);

// Calls visit(record, column, row, screen) in stage scan order (screens, columns, rows) for the cells of the
// columns the actor's box can reach. A cell of another column cannot touch the box whatever its lift, and the
// effects of touching never move an actor sideways, so skipping those columns leaves every effect, and the
// order of the effects, as the full scan has them. Codes outside firstCode ... lastCode must have no effect.
template <typename Visit>
void ForEachCellNear(const Actor& actor, int firstCode, int lastCode, Visit&& visit) {
  const int count = StageScreenCount();
  for (int screen = 0; screen < count; ++screen) {
    const StageRecord* record = StageScreen(screen);
    if (record == nullptr) continue;
    const ColumnSpan span = NearbyColumns(actor, firstCode, lastCode, screen);
    for (int column = span.first; column <= span.last; ++column) {
      for (int row = 0; row < kStageRows; ++row) visit(*record, column, row, screen);
    }
  }
}
