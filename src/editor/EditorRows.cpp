// The editor's scene rows: entry (50), slot screen (51), block selection (52), placement (53), lift (54),
// make or play (55).
#include <cstring>

#include "editor/Editor.h"
#include "editor/EditorHelp.h"
#include "editor/EditorHistory.h"
#include "editor/EditorInput.h"
#include "editor/EditorMouse.h"
#include "editor/EditorRows.h"
#include "editor/EditorShare.h"
#include "editor/EditorSlots.h"
#include "editor/EditorSolve.h"
#include "editor/Palette.h"
#include "input/ConfigScreens.h"
#include "input/MenuTap.h"
#include "play/Rules.h"
#include "stages/StageFiles.h"

void RunEditorEntryRow() {
  EditSlotProbe();
  CloseSharePanel();
  // Every way out of the editing scenes passes here (saving), and every stage opened next comes after it: a search
  // for the stage that was in hand ends.
  ResetEditorSolve();
  // The help lines always name player 1's keyboard keys.
  NameKeyboardKeysForHelp();
  game.func_state = kSceneSlotList;
}

namespace {

// Scenes 51 and 55: the share button copies the code of the stored stage under the cursor. True when it did.
bool ShareOnButton5(int slot) {
  if (slot == 0 || !game.editSlotExists[slot] || !NewlyPressed(Button5)) return false;
  ShareSlot(slot);
  return true;
}

// The share hint above the grid is a button of its own.
constexpr TapLine kShareHint = {20, 36, 260, 60};
constexpr TapLine kPlayChoiceLines[kPlayChoices] = {{190, 445, 390, 480}, {390, 445, 600, 480}};

// Scene 51: a tap on a slot chooses it, a second opens it, as decide does.
void FollowSlotTaps() {
  TapLine slots[kSlotColumns * kSlotRows];
  for (int r = 0; r < kSlotRows; ++r) {
    for (int c = 0; c < kSlotColumns; ++c)
      slots[r * kSlotColumns + c] = {20 + 120 * c, 90 + 100 * r, 140 + 120 * c, 150 + 100 * r};
  }
  int chosen = ChosenSlot() - 1;
  if (TapMenu(slots, kSlotColumns * kSlotRows, chosen)) {
    game.slotCursor = GridCursor{chosen % kSlotColumns, chosen / kSlotColumns};
    return;
  }
  TapPresses(kShareHint, Button5);
}

}  // namespace

void RunSlotListRow() {
  if (RunSharePanel()) return;
  FollowSlotTaps();
  MoveSlotCursor();
  DrawSlotScreen();
  const int slot = ChosenSlot();
  if (PastePressed()) {
    PasteIntoSlot(slot);
    return;
  }
  if (ShareOnButton5(slot)) return;
  if (slot != 0 && NewlyPressed(Button1)) {
    if (game.editSlotExists[slot]) {
      if (!ReadEditSlot(slot)) {
        // The file went away since the slots were probed: probe again.
        game.func_state = kSceneEditorEntry;
      } else {
        game.paletteCursor = GridCursor{0, 0};
        game.playChoice = 0;
        game.func_state = kSceneMakeOrPlay;
      }
    } else {
      StartFreshStage();
      game.func_state = kSceneEditSelect;
    }
  }
  if (NewlyPressed(Button3)) game.func_state = kSceneTitle;
}

void StartTestPlay() {
  ForgetEarlierFocusLoss();
  game.quitTarget = kSceneSlotList;
  game.stageNumber = kOwnStageNumber;
  game.func_state = kSceneGameStart;
}

void RunEditSelectRow() {
  BeginEditFrame();
  MovePaletteCursor();
  RunEditorMouse();
  DrawEditor();
  if (NewlyPressed(Button1)) {
    game.editSaveFailed = false;
    game.func_state = kSceneEditPlace;
  }
  // Leaving the editor means saving, and only a stage with a goal and a start may be saved. A save
  // that fails keeps the player here with the stage in hand, so it can be tried again.
  const int slot = ChosenSlot();
  if (NewlyPressed(Button3) && game.goalPresent && game.startPresent && slot != 0) {
    game.editSaveFailed = !WriteEditSlot(slot);
    game.func_state = game.editSaveFailed ? kSceneEditSelect : kSceneEditorEntry;
  }
  EndEditFrame(EditorDragging());
  RunEditorSolve();
}

void RunEditPlaceRow() {
  BeginEditFrame();
  MoveEditCursor();
  RunEditorMouse();
  DrawEditor();
  if (NewlyPressed(Button1)) {
    PlaceEntry();
    game.func_state = kSceneEditLift;
  }
  if (NewlyPressed(Button2)) ClearCell();
  if (NewlyPressed(Button3)) game.func_state = kSceneEditSelect;
  if (NewlyPressed(Button4)) ToggleHardMarker();
  EndEditFrame(EditorDragging());
  RunEditorSolve();
}

void RunEditLiftRow() {
  BeginEditFrame();
  ChangeLift();
  RunEditorMouse();
  DrawEditor();
  if (NewlyPressed(Button3)) game.func_state = kSceneEditPlace;
  EndEditFrame(EditorDragging());
  RunEditorSolve();
}

void RunMakeOrPlayRow() {
  if (RunSharePanel()) return;
  if (!TapMenu(kPlayChoiceLines, kPlayChoices, game.playChoice)) TapPresses(kShareHint, Button5);
  TogglePlayChoice();
  DrawSlotScreen();
  const int slot = ChosenSlot();
  if (ShareOnButton5(slot)) return;
  if (slot != 0 && game.editSlotExists[slot] && NewlyPressed(Button1)) {
    if (!ReadEditSlot(slot)) {
      game.func_state = kSceneEditorEntry;
    } else if (game.playChoice == kChoicePlay) {
      StartTestPlay();
    } else {
      game.paletteCursor = GridCursor{0, 0};
      game.func_state = kSceneEditSelect;
    }
  }
  if (NewlyPressed(Button3)) game.func_state = kSceneSlotList;
}
