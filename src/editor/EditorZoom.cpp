// The enlarged placement view: how large, where it is scrolled to, and what a finger does on it.
#include "editor/EditorZoom.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "editor/Editor.h"
#include "platform/devices/Mouse.h"
#include "platform/system/Page.h"
#include "platform/video/Window.h"
#include "state/GameState.h"

namespace {

constexpr int kUsualCell = 24;    // a cell of the usual view, in pixels of the picture
constexpr int kLargestCell = 96;  // the most the view enlarges a cell (three times the full size)
constexpr double kSlideCss = 10;  // a finger that moves farther than this (CSS pixels) scrolls, it does not tap

struct Press {
  bool down = false;
  int startX = 0, startY = 0;  // where the finger went down, in the picture
  int startFrame = 0;
  double startLeft = 0, startTop = 0;  // the view's scroll then
  bool sliding = false;
  bool cleared = false;  // the long press has cleared its cell
};

struct Zoom {
  double left = 0, top = 0;     // the view's scroll, in pixels of the enlarged stage
  GridCursor followed{-1, -1};  // the cell cursor the view last followed
  Press press;
};
Zoom zoom;

// The enlarged cell's size in pixels of the picture: a fingertip at the page's scale.
double ZoomedCell(double pageScale) {
  const double cell = std::ceil(kFingerCssPixels / pageScale);
  return std::min<double>(kLargestCell, std::max<double>(kUsualCell, cell));
}

double Clamp(double value, double low, double high) { return std::max(low, std::min(high, value)); }

// The scroll kept inside the stage.
void KeepInside(double cell) {
  zoom.left = Clamp(zoom.left, 0, std::max(0.0, kStageColumns * cell - kScreenWidth));
  zoom.top = Clamp(zoom.top, 0, std::max(0.0, kStageRows * cell - kZoomViewBottom));
}

// The view scrolls the least that brings the cell cursor wholly into sight.
void FollowCursor(double cell) {
  const GridCursor& c = game.editCursor;
  if (c.column == zoom.followed.column && c.row == zoom.followed.row) return;
  zoom.followed = c;
  zoom.left = Clamp(zoom.left, (c.column + 1) * cell - kScreenWidth, c.column * cell);
  zoom.top = Clamp(zoom.top, (c.row + 1) * cell - kZoomViewBottom, c.row * cell);
  KeepInside(cell);
}

}  // namespace

bool EditorZoomed() {
  if (game.func_state != kSceneEditPlace && game.func_state != kSceneEditLift) return false;
  const double pageScale = PagePictureScale();
  return pageScale > 0 && kUsualCell * pageScale < kFingerCssPixels;
}

EditorView CurrentEditorView() {
  if (!EditorZoomed()) return kEditorView;
  const double cell = ZoomedCell(PagePictureScale());
  KeepInside(cell);
  return EditorView{cell / kCellSize, zoom.left, zoom.top};
}

bool ViewCellAt(const EditorView& view, int x, int y, int* column, int* row) {
  const double cell = kCellSize * view.scale;
  const int bottom = EditorZoomed() ? kZoomViewBottom : kStageRows * static_cast<int>(cell);
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= bottom) return false;
  const int c = static_cast<int>(std::floor((x + view.left) / cell));
  const int r = static_cast<int>(std::floor((y + view.top) / cell));
  if (c < 0 || r < 0 || c >= kStageColumns || r >= kStageRows) return false;
  *column = c;
  *row = r;
  return true;
}

void RunZoomedPointer() {
  const double pageScale = PagePictureScale();
  const double cell = ZoomedCell(pageScale);
  const EditorView view = CurrentEditorView();
  const MouseState m = ReadMouse();
  Press& press = zoom.press;
  int column = 0, row = 0;
  if (m.leftWentDown && m.inPicture && ViewCellAt(view, m.x, m.y, &column, &row)) {
    press = Press{true, m.x, m.y, CurrentFrame(), zoom.left, zoom.top, false, false};
    game.editCursor = GridCursor{column, row};
    zoom.followed = game.editCursor;
  }
  if (press.down) {
    const int dx = m.inPicture ? m.x - press.startX : 0, dy = m.inPicture ? m.y - press.startY : 0;
    if (!press.cleared && std::hypot(dx, dy) * pageScale > kSlideCss) press.sliding = true;
    if (press.sliding) {
      zoom.left = press.startLeft - dx;
      zoom.top = press.startTop - dy;
      KeepInside(cell);
    } else if (!press.cleared && m.left && CurrentFrame() - press.startFrame >= kLongPressFrames) {
      ClearCell();
      press.cleared = true;
    }
    if (!m.left) {
      // A tap: the entry goes where the finger went down, and the editor stays in placement.
      if (!press.sliding && !press.cleared) {
        PlaceEntry();
        game.func_state = kSceneEditPlace;
      }
      press.down = false;
    }
  }
  if (!press.down) FollowCursor(cell);
}

void ResetEditorZoom() { zoom = Zoom{}; }
