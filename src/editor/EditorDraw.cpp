// The editor screen of scenes 52-54: the stage at three quarters of its size, the palette, cursors and help.
#include "assets/Assets.h"
#include "editor/Editor.h"
#include "editor/EditorHelp.h"
#include "editor/EditorHistory.h"
#include "editor/EditorMouse.h"
#include "editor/EditorSlots.h"
#include "editor/EditorSolve.h"
#include "editor/EditorZoom.h"
#include "editor/Palette.h"
#include "input/Input.h"
#include "input/TouchLabels.h"
#include "platform/text/Language.h"
#include "platform/text/Text.h"
#include "platform/video/Graphics.h"

namespace {

constexpr int kFullLiftStep = 4;  // pixels per lift step at full size
constexpr int kGoalCharaSprite = 31;
constexpr int kArrowImage = 5;  // blockImages 5-8: arrows up, down, right, left
constexpr int kArrowCount = 4;
constexpr int kCursorImage = 12;
constexpr int kPreviewImage = 13;
constexpr int kLiftCursorImage = 14;
constexpr int kBigEnemyRow = 3;

void DrawPicture(double x, double y, double scale, int handle, bool mirrored) {
  DrawImageRotatedF(static_cast<float>(x), static_cast<float>(y), scale, 0.0, handle, 1, mirrored ? 1 : 0);
}

// A full-size point of the stage where the view draws it.
double ViewX(const EditorView& v, double x) { return x * v.scale - v.left; }
double ViewY(const EditorView& v, double y) { return y * v.scale - v.top; }

void DrawBlockLayer(const StageRecord& stage, const EditorView& v) {
  for (int c = 0; c < kStageColumns; ++c) {
    for (int r = 0; r < kStageRows; ++r) {
      const StageCell& cell = stage.block[c][r];
      if (cell.code < 0 || cell.code >= kBlockTypeCount) continue;
      const int lifted = r * kCellSize - ClampLift(cell.lift) * kFullLiftStep;
      if (cell.code == kBigEnemyCode) {
        DrawPicture(ViewX(v, c * kCellSize + 24), ViewY(v, lifted + 60), v.scale, BlockTypeImage(cell.code), false);
      } else {
        DrawPicture(ViewX(v, c * kCellSize + 16), ViewY(v, lifted + 16), v.scale, BlockTypeImage(cell.code), false);
      }
    }
  }
}

// HARD-only markers and ladders alike show as a red square in the cell's top-left quarter.
void DrawMarkerLayer(const StageRecord& stage, const EditorView& v) {
  const unsigned int red = ColourFromRgb(255, 0, 0);
  const double side = kCellSize / 2 * v.scale;
  for (int c = 0; c < kStageColumns; ++c) {
    for (int r = 0; r < kStageRows; ++r) {
      const StageCell& cell = stage.hosei[c][r];
      if (cell.code < 0) continue;
      const double x = ViewX(v, c * kCellSize);
      const double y = ViewY(v, r * kCellSize - ClampLift(cell.lift) * kFullLiftStep);
      DrawBox(static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + side), static_cast<int>(y + side), red, 1);
    }
  }
}

void DrawCharaLayer(const StageRecord& stage, const EditorView& v) {
  for (int c = 0; c < kStageColumns; ++c) {
    for (int r = 0; r < kStageRows; ++r) {
      const StageCell& cell = stage.chara[c][r];
      if (cell.code < 0 || cell.code >= kSpriteRows) continue;
      const double x = ViewX(v, c * kCellSize + 16);
      const double y = ViewY(v, r * kCellSize - ClampLift(cell.lift) * kFullLiftStep);
      const bool mirrored = cell.param == 1;
      if (cell.code == kKindGoalCharacter) {
        DrawPicture(x, y, 2 * v.scale, SpriteImage(kGoalCharaSprite), mirrored);
      } else if (cell.code == kKindWalker) {
        // A walker shows the arrow of its first direction over it; one without a direction stands
        // still in play, and shows without an arrow.
        DrawPicture(x, y, v.scale, SpriteImage(kKindWalker), mirrored);
        if (cell.param >= 0 && cell.param < kArrowCount) {
          DrawPicture(x, y, v.scale / 2, game.blockImages[kArrowImage + cell.param], mirrored);
        }
      } else {
        DrawPicture(x, y, v.scale, SpriteImage(cell.code), mirrored);
      }
    }
  }
}

void DrawStageLayers(const StageRecord& stage, const EditorView& v) {
  DrawBlockLayer(stage, v);
  DrawMarkerLayer(stage, v);
  DrawCharaLayer(stage, v);
}

// The fixed pictures of the palette panel on the right.
void DrawPalettePanel() {
  struct PanelPicture {
    double x, y;
    int handle;
    double scale;
    bool mirrored;
  };
  const int walker = SpriteImage(kKindWalker);
  const PanelPicture pictures[] = {
      {520, 24, BlockTypeImage(0), 1, false},
      {550, 24, BlockTypeImage(1), 1, false},
      {580, 24, BlockTypeImage(2), 1, false},
      {520, 64, BlockTypeImage(9), 1, false},
      {550, 64, BlockTypeImage(1), 1, false},
      {550, 64, BlockTypeImage(9), 1, false},
      {580, 50, BlockTypeImage(2), 1, true},
      {610, 50, SpriteImage(0), 2, false},
      {520, 95, walker, 1, false},
      {550, 95, walker, 1, false},
      {580, 95, walker, 1, false},
      {610, 95, walker, 1, false},
      {520, 95, game.blockImages[5], 0.5, false},
      {550, 95, game.blockImages[6], 0.5, false},
      {580, 95, game.blockImages[7], 0.5, false},
      {610, 95, game.blockImages[8], 0.5, false},
      {545, 194, BlockTypeImage(kBigEnemyCode), 1, false},
      {520, 265, SpriteImage(1), 1, true},
      {550, 265, SpriteImage(1), 1, false},
      {580, 265, SpriteImage(4), 1, true},
      {520, 320, BlockTypeImage(5), 1, false},
      {550, 320, BlockTypeImage(6), 1, false},
      {580, 320, BlockTypeImage(7), 1, false},
      {610, 320, BlockTypeImage(8), 1, false},
      {520, 350, SpriteImage(6), 1, true},
      {550, 350, SpriteImage(kGoalCharaSprite), 1, true},
  };
  for (const PanelPicture& p : pictures) DrawPicture(p.x, p.y, p.scale, p.handle, p.mirrored);
}

void DrawPaletteCursor() {
  const GridCursor& cursor = game.paletteCursor;
  if (cursor.row == kBigEnemyRow) {
    // Both entries of the big-enemy row share one large frame.
    DrawPicture(550, 194, 4, game.blockImages[kCursorImage], false);
    return;
  }
  if (cursor.row < 0 || cursor.row >= kPaletteRows || cursor.column < 0 || cursor.column >= kPaletteColumns) return;
  DrawPicture(game.paletteLayout[0][cursor.column], game.paletteLayout[1][cursor.row], 1,
              game.blockImages[kCursorImage], false);
}

// An entry's icon (and its second icon for a block with a ladder) at a point.
void DrawEntryIcon(const PaletteEntry& e, double x, double y, double scale) {
  const bool isChara = e.placeKind == kPlaceChara;
  DrawPicture(x, y, scale, e.icon, isChara && e.paramFlag == 1);
  if (e.placeKind == kPlaceBlockAndHosei) DrawPicture(x, y, scale, e.icon2, false);
}

void DrawPreview(const PaletteEntry& e) {
  DrawPicture(120, 420, 3.5, game.blockImages[kPreviewImage], false);
  if (game.paletteCursor.row == kBigEnemyRow) {
    DrawPicture(120, 430, 0.5, BlockTypeImage(kBigEnemyCode), false);
  } else {
    DrawEntryIcon(e, 120, 425, 1);
  }
}

// The chosen entry floating over the cell cursor, where it would be placed.
void DrawEntryAtCursor(const PaletteEntry& e, int c, int r, const EditorView& v) {
  if (e.placeKind == kPlaceBigEnemy) {
    const double x = ViewX(v, c * kCellSize + e.iconDx + 24);
    const double y = ViewY(v, r * kCellSize + e.iconDy + 44);
    DrawPicture(x, y, v.scale, e.icon, e.paramFlag == 1);
    return;
  }
  const double x = ViewX(v, c * kCellSize + e.iconDx + 16);
  const double y = ViewY(v, r * kCellSize + e.iconDy + 16);
  DrawEntryIcon(e, x, y, v.scale);
}

void DrawCellCursor(int imageSlot, const EditorView& v) {
  const int c = game.editCursor.column;
  const int r = game.editCursor.row;
  DrawPicture(ViewX(v, c * kCellSize + 16), ViewY(v, r * kCellSize + 16), v.scale, game.blockImages[imageSlot], false);
}

// The cell a click would work on, outlined.
void DrawPointerCell() {
  int c = 0, r = 0;
  if (!CellUnderPointer(&c, &r)) return;
  constexpr int kCell = 24;
  DrawBox(c * kCell, r * kCell, (c + 1) * kCell, (r + 1) * kCell, game.colours[kWhite], 0);
}

// Under the cells: how many steps can be undone and redone, beside the keys or the touch buttons that do it (a pad
// has none, so its player reads no line).
void DrawHistoryLine() {
  const int font = game.fonts[kFont16];
  if (LastInputDevice() == InputDevice::kKeys) {
    DrawFormattedText(190, 362, kInkOnSky, font, Translate("Ctrl+Z:戻す %d　Ctrl+Y:やり直す %d"), UndoableEditSteps(),
                      RedoableEditSteps());
  } else if (LastInputDevice() == InputDevice::kTouch) {
    // Two plain spaces between them: the English face has no full-width one.
    DrawFormattedText(190, 362, kInkOnSky, font, "%s %d  %s %d", TouchLabel(kTouchUndoButton), UndoableEditSteps(),
                      TouchLabel(kTouchRedoButton), RedoableEditSteps());
  }
}

// In the gap of the palette panel (from y top): the solver's key, its progress and its answer, three short lines.
void DrawSolveLines(int top) {
  constexpr int kX = 488, kLine = 18;
  const SolveStatus& status = EditorSolveStatus();
  const unsigned int ink = kInkOnSky;
  const int font = game.fonts[kFont16];
  const auto line = [&](int n, const char* format, int value) {
    DrawFormattedText(kX, top + n * kLine, ink, font, Translate(format), value);
  };
  // What to press: S and W on the keys, the page's "can it be cleared?" button (which also watches) on touch.
  const bool touch = LastInputDevice() == InputDevice::kTouch;
  const auto ask = [&](const char* keyText, const char* touchText) {
    if (touch) {
      DrawFormattedText(kX, top + 2 * kLine, ink, font, Translate(touchText), TouchLabel(kTouchSolveButton));
    } else {
      line(2, keyText, 0);
    }
  };
  switch (status.state) {
    case SolveState::kSearching:
      line(0, "調べています %d秒", status.seconds);
      line(1, "%dフレームまで", status.searchedFrames);
      ask("S:やめる", "%s:調べるのをやめる");
      return;
    case SolveState::kClearable:
      line(0, "クリアできます", 0);
      line(1, "%dフレーム", status.runFrames);
      ask("W:見る", "%s:見る");
      return;
    case SolveState::kNoWay:
      line(0, "見つかりません", 0);
      line(1, "（%d秒以内）", kSolveSeconds);
      break;
    case SolveState::kStopped: line(0, "やめました", 0); break;
    case SolveState::kUnavailable: line(0, "調べられません", 0); break;
    case SolveState::kIdle: break;
  }
  ask("S:クリアできる？", "%s:クリアできる？");
}

}  // namespace

void DrawStageView(const StageRecord& stage) {
  DrawBox(0, 0, kScreenWidth, kScreenHeight, ColourFromRgb(kSkyRed, kSkyGreen, kSkyBlue), 1);
  DrawStageLayers(stage, kEditorView);
}

// The enlarged view over the whole width; the sky of the rows below it covers what of the cells reaches into them,
// and the palette (chosen from in block selection) gives way to the cells.
void DrawEditor() {
  const EditorView view = CurrentEditorView();
  const bool zoomed = EditorZoomed();
  const unsigned int sky = ColourFromRgb(kSkyRed, kSkyGreen, kSkyBlue);
  DrawBox(0, 0, kScreenWidth, kScreenHeight, sky, 1);
  DrawStageLayers(game.stages[0], view);
  if (zoomed) {
    if (game.func_state == kSceneEditPlace)
      DrawEntryAtCursor(ChosenPaletteEntry(), game.editCursor.column, game.editCursor.row, view);
    DrawCellCursor(game.func_state == kSceneEditPlace ? kCursorImage : kLiftCursorImage, view);
    DrawBox(0, kZoomViewBottom, kScreenWidth, kScreenHeight, sky, 1);
  } else {
    DrawPalettePanel();
    DrawPaletteCursor();
  }

  const PaletteEntry& e = ChosenPaletteEntry();
  DrawPreview(e);
  DrawFormattedText(240, 380, game.colours[kWhite], game.fonts[kFont16], "%s", Translate(e.label));
  DrawHistoryLine();
  // Beside the entry's name under the enlarged view, where the palette's gap is gone.
  DrawSolveLines(zoomed ? kZoomViewBottom + 20 : 112);

  switch (game.func_state) {
    case kSceneEditSelect:
      ValidateStage();
      DrawHelp(240, 440, "%s:ブロック選択", kButton1Line);
      DrawHelp(240, 465, "%s:セーブして前画面に戻る", kButton3Line);
      break;
    case kSceneEditPlace:
      DrawHelp(240, 440, "%s:ブロック配置", kButton1Line);
      DrawHelp(480, 440, "%s:ブロッククリア", kButton2Line);
      DrawHelp(240, 465, "%s:ブロック選択に戻る", kButton3Line);
      if (!zoomed) {
        DrawEntryAtCursor(e, game.editCursor.column, game.editCursor.row, view);
        DrawCellCursor(kCursorImage, view);
      }
      break;
    case kSceneEditLift:
      DrawHelp(240, 440, "%s:表示位置移動", kDownKeyLine);
      DrawHelp(500, 440, "%s:表示位置移動", kUpKeyLine);
      DrawHelp(240, 465, "%s:ブロック配置に戻る", kButton3Line);
      if (!zoomed) DrawCellCursor(kLiftCursorImage, view);
      break;
    default: break;
  }
  DrawPointerCell();
}
