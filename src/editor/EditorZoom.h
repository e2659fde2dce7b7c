// Placing with a finger on a small screen: in placement (scenes 53 and 54) a page whose picture is too small for a
// fingertip to aim at a cell shows the stage's cells enlarged, at least 7 mm each, over the whole width of the picture.
// A finger slid over the view scrolls the stage under it; a tap places the chosen entry on the cell under it and a
// long press clears that cell. The cell cursor (the cross, the keys) scrolls the view to keep itself in sight.
#pragma once

// Where a view shows the stage: a full-size point (x, y) of the stage is drawn at (x * scale - left, y * scale - top).
struct EditorView {
  double scale;
  double left, top;
};

// The editor's usual view: three quarters of the full size from the top left.
constexpr EditorView kEditorView = {0.75, 0, 0};
// The enlarged view takes the picture above this line; the entry, the help and the counts keep the rows below it.
constexpr int kZoomViewBottom = 360;
// A fingertip's width in the page: 7 mm in CSS pixels (96 to the inch).
constexpr double kFingerCssPixels = 26.5;
// A finger held still this long clears its cell (half a second).
constexpr int kLongPressFrames = 30;

// True in scenes 53 and 54 while the page shows a cell of the usual view smaller than a fingertip.
bool EditorZoomed();
// The view the editor draws and reads the pointer with in this frame.
EditorView CurrentEditorView();
// The cell of the view under a point of the picture; false outside the cells (or below the enlarged view).
bool ViewCellAt(const EditorView& view, int x, int y, int* column, int* row);
// Scenes 53 and 54 while zoomed, instead of the mouse's usual rules: the finger's scrolling, taps and long presses;
// then the view follows the cell cursor when the keys moved it.
void RunZoomedPointer();
// Forgets the view's scroll and any press (a new stage, tests).
void ResetEditorZoom();
