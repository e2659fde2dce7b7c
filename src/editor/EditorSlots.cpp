// The editor's slot screen: the slot grid, the make-or-play choice, a fresh stage and the save check.
#include "editor/EditorSlots.h"

#include <cstdio>

#include "editor/Editor.h"
#include "editor/EditorHelp.h"
#include "editor/EditorInput.h"
#include "input/Input.h"
#include "platform/text/Language.h"
#include "platform/text/Text.h"

namespace {

// Where each choice of the make-or-play line starts.
constexpr int kChoiceLeft[kPlayChoices] = {200, 400};
// The help line stands above the grid's first row; the paste key's text starts at the grid's third column.
constexpr int kHelpY = 40;
constexpr int kShareHelpX = 30;
constexpr int kPasteHelpX = 270;

void EmptyLayer(StageCell (&layer)[kStageColumns][kStageRows]) {
  for (auto& column : layer) {
    for (StageCell& cell : column) {
      cell.code = kEmptyCode;
      cell.lift = 0;
    }
  }
}

}  // namespace

int ChosenSlot() {
  const GridCursor& cursor = game.slotCursor;
  if (cursor.column < 0 || cursor.column >= kSlotColumns || cursor.row < 0 || cursor.row >= kSlotRows) return 0;
  return cursor.row * kSlotColumns + cursor.column + 1;
}

void MoveSlotCursor() { MoveGridCursor(game.slotCursor, kSlotColumns, kSlotRows); }

void TogglePlayChoice() {
  if (NewlyPressed(Left) || NewlyPressed(Right)) game.playChoice = 1 - game.playChoice;
}

void DrawSlotScreen() {
  int slotColours[kEditSlots + 1];
  for (int& colour : slotColours) colour = kGrey;
  const int chosen = ChosenSlot();
  slotColours[chosen] = kWhite;

  for (int r = 0; r < kSlotRows; ++r) {
    for (int c = 0; c < kSlotColumns; ++c) {
      const int m = r * kSlotColumns + c + 1;
      char label[30];
      if (game.editSlotExists[m]) {
        std::snprintf(label, sizeof label, Translate("edit%d"), m);
      } else {
        std::snprintf(label, sizeof label, "%s", Translate("NODATA"));
      }
      DrawTextWithFont((c + 1) * 120 - 90, r * 100 + 100, label, game.colours[slotColours[m]], game.fonts[kFont32]);
    }
  }

  // Sharing and pasting have keys of their own, named here since no menu offers them.
  DrawHelp(kShareHelpX, kHelpY, "%s:共有", kButton5Line);
  // Pasting reads the keyboard's Ctrl+V alone.
  if (game.func_state == kSceneSlotList && LastInputDevice() == InputDevice::kKeys) {
    DrawTextWithFont(kPasteHelpX, kHelpY, Translate("Ctrl+V:貼り付け"), game.colours[kWhite], game.fonts[kFont16]);
  }

  if (game.func_state == kSceneMakeOrPlay) {
    const char* choices[kPlayChoices] = {"作る", "遊ぶ"};
    for (int choice = 0; choice < kPlayChoices; ++choice) {
      const int colour = game.playChoice == choice ? kWhite : kGrey;
      DrawTextWithFont(kChoiceLeft[choice], 450, Translate(choices[choice]), game.colours[colour], game.fonts[kFont32]);
    }
  }
}

void StartFreshStage() {
  StageRecord& stage = game.stages[0];
  EmptyLayer(stage.hosei);
  EmptyLayer(stage.block);
  EmptyLayer(stage.chara);
}

void ValidateStage() {
  game.goalPresent = false;
  game.startPresent = false;
  const StageRecord& stage = game.stages[0];
  for (int c = 0; c < kStageColumns; ++c) {
    for (int r = 0; r < kStageRows; ++r) {
      if (stage.block[c][r].code == kBlockGoal) game.goalPresent = true;
      if (stage.chara[c][r].code == kKindHeroine) game.startPresent = true;
    }
  }
  const unsigned int red = game.colours[kRed];
  const int font = game.fonts[kFont16];
  if (!game.goalPresent) DrawTextWithFont(240, 400, Translate("ゴールがありません"), red, font);
  if (!game.startPresent) DrawTextWithFont(240, 420, Translate("初期位置を設定してください"), red, font);
  // Only a stage with both can be saved, so this never shares the line with the goal warning.
  if (game.editSaveFailed) DrawTextWithFont(240, 400, Translate("セーブできませんでした"), red, font);
}
