// Which columns of a screen an actor's box can reach, from the widest hit rectangle of the codes that act.
#include "play/NearbyCells.h"

namespace {

bool fullScan = false;

// Coordinates this far out are left to the full scan, where rounding could matter.
constexpr double kFarCoordinate = 1e9;
// A pixel of slack against rounding in the division below.
constexpr double kSlack = 1.0;

}  // namespace

void UseFullCellScan(bool full) { fullScan = full; }
bool FullCellScanInUse() { return fullScan; }

// A cell of column c on this screen starts at cellX = c * kCellSize - screen * kScreenWidth and touches the
// box sideways only when cellX + hitRight >= boxLeft and boxRight >= cellX + hitLeft.
ColumnSpan NearbyColumns(const Actor& actor, int firstCode, int lastCode, int screen) {
  constexpr ColumnSpan kAll{0, kStageColumns - 1};
  if (fullScan) return kAll;
  firstCode = std::max(firstCode, 0);
  lastCode = std::min(lastCode, kBlockTypeCount - 1);
  // Codes without a row in the table fall back to the one-point rectangle at the cell's corner.
  double widestLeft = 0.0;
  double widestRight = 0.0;
  for (int code = firstCode; code <= lastCode; ++code) {
    widestLeft = std::min(widestLeft, static_cast<double>(game.blockTypes[code].hitLeft));
    widestRight = std::max(widestRight, static_cast<double>(game.blockTypes[code].hitRight));
  }
  const double boxLeft = actor.x + actor.box[0];
  const double boxRight = actor.x + actor.box[1];
  if (!(std::fabs(boxLeft) < kFarCoordinate && std::fabs(boxRight) < kFarCoordinate)) {
    // NaN never touches anything; huge values go through every column as the plain scan does.
    return std::isnan(boxLeft) || std::isnan(boxRight) ? ColumnSpan{0, -1} : kAll;
  }
  const double origin = static_cast<double>(screen) * kScreenWidth;
  double first = std::ceil((boxLeft - widestRight - kSlack + origin) / kCellSize);
  double last = std::floor((boxRight - widestLeft + kSlack + origin) / kCellSize);
  first = std::max(first, 0.0);
  last = std::min(last, static_cast<double>(kStageColumns - 1));
  if (first > last) return ColumnSpan{0, -1};
  return ColumnSpan{static_cast<int>(first), static_cast<int>(last)};
}
