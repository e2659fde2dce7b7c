// The opened stage's screen: the stage as the editor shows it, its maker's clear in words, play / keep / keep and play.
#include "editor/OpenedStage.h"

#include <cstdio>

#include "editor/Editor.h"
#include "editor/EditorHelp.h"
#include "editor/EditorRows.h"
#include "editor/EditorShare.h"
#include "editor/EditorSlots.h"
#include "input/Input.h"
#include "input/MenuTap.h"
#include "platform/system/Log.h"
#include "platform/system/Page.h"
#include "platform/text/Language.h"
#include "platform/text/Text.h"
#include "platform/video/Graphics.h"
#include "stages/StageFiles.h"
#include "state/GameState.h"

namespace {

enum OpenedChoice { kChoicePlayIt, kChoiceKeep, kChoiceKeepAndPlay, kOpenedChoices };
constexpr const char* kChoiceTexts[kOpenedChoices] = {"遊ぶ", "しまう", "しまって遊ぶ"};
// The stage's preview fills the top left 480 x 360; the texts lie below it and to its right.
constexpr int kViewRight = 480, kViewBottom = 360;

SharedStage opened;
MakersClear openedClear;
bool checking = false;
bool asking = false;      // the keeping slot holds a stage: replace it?
bool saveFailed = false;  // the last keep did not reach the disk

void Step(int& value, int delta, int low, int high) {
  value += delta;
  if (value < low) value = high;
  if (value > high) value = low;
}

int FirstEmptySlot() {
  for (int slot = 1; slot <= kEditSlots; ++slot) {
    if (!game.editSlotExists[slot]) return slot;
  }
  return 1;
}

void PlayOpened() {
  game.stages[0] = opened.record;
  StartTestPlay();
}

// Keeps the stage in the chosen slot; the slot screen (or the try, then the slot screen) shows it under the cursor.
void KeepOpened(bool thenPlay) {
  asking = false;
  const int slot = game.openedSlot;
  saveFailed = !ImportIntoSlot(slot, opened, openedClear);
  if (saveFailed) return;  // the screen says so and stays
  RunEditorEntryRow();
  game.slotCursor = GridCursor{(slot - 1) % kSlotColumns, (slot - 1) / kSlotColumns};
  if (thenPlay) {
    PlayOpened();
  } else {
    ShowKeptStage(slot, opened, openedClear);
  }
}

void Choose() {
  if (game.openedChoice == kChoicePlayIt) {
    PlayOpened();
  } else if (game.editSlotExists[game.openedSlot]) {
    asking = true;
  } else {
    KeepOpened(game.openedChoice == kChoiceKeepAndPlay);
  }
}

// Taps: a choice is chosen by one and decided by a second, the slot line steps to the next slot, and the two hints
// under the stage are buttons (decide and back) while the choices wait for the check too.
void FollowTaps() {
  const TapLine hints[] = {{0, kViewBottom + 92, 230, kViewBottom + 116},
                           {230, kViewBottom + 92, 470, kViewBottom + 116}};
  if (TapPresses(hints[0], Button1) || TapPresses(hints[1], Button3) || checking || asking) return;
  TapLine choices[kOpenedChoices];
  for (int c = 0; c < kOpenedChoices; ++c) choices[c] = {kViewRight, 76 + 36 * c, kScreenWidth, 112 + 36 * c};
  if (TapMenu(choices, kOpenedChoices, game.openedChoice)) return;
  TapPresses({kViewRight, 12, kScreenWidth, 56}, Right);
}

void DrawOpenedStage() {
  DrawStageView(opened.record);
  const unsigned int shade = game.colours[kBlack];
  DrawBox(kViewRight, 0, kScreenWidth, kScreenHeight, shade, 1);
  DrawBox(0, kViewBottom, kViewRight, kScreenHeight, shade, 1);
  const int font = game.fonts[kFont16];
  const int right = kViewRight + 8;
  char line[120];
  std::snprintf(line, sizeof line, Translate("しまう先：edit%d"), game.openedSlot);
  DrawTextWithFont(right, 16, line, game.colours[kWhite], font);
  const char* state = game.editSlotExists[game.openedSlot] ? "（上書き）" : "（空き）";
  DrawTextWithFont(right, 36, Translate(state), game.colours[kGrey], font);
  for (int choice = 0; choice < kOpenedChoices; ++choice) {
    const int colour = game.openedChoice == choice && !checking ? kWhite : kGrey;
    DrawTextWithFont(right, 80 + 36 * choice, Translate(kChoiceTexts[choice]), game.colours[colour],
                     game.fonts[kFont24]);
  }
  DrawTextWithFont(16, kViewBottom + 8, Translate("共有されたステージ"), game.colours[kYellow], font);
  const std::string clear = checking ? MakersClearCheckingLine() : MakersClearLine(opened, openedClear);
  DrawTextWithFont(16, kViewBottom + 30, clear.c_str(), game.colours[kWhite], font);
  if (saveFailed)
    DrawTextWithFont(16, kViewBottom + 52, Translate("セーブできませんでした"), game.colours[kYellow], font);
  if (asking) {
    std::snprintf(line, sizeof line, Translate("edit%dを上書きしますか？"), game.openedSlot);
    DrawTextWithFont(16, kViewBottom + 74, line, game.colours[kYellow], font);
    DrawHelp(16, kViewBottom + 96, "%s:上書きする", kButton1Line);
    DrawHelp(240, kViewBottom + 96, "%s:やめる", kButton3Line);
    return;
  }
  const bool touch = LastInputDevice() == InputDevice::kTouch;
  DrawTextWithFont(16, kViewBottom + 74, Translate(touch ? "▲▼:えらぶ　◀▶:しまう先" : "↑↓:えらぶ　←→:しまう先"),
                   game.colours[kWhite], font);
  DrawHelp(16, kViewBottom + 96, "%s:決める", kButton1Line);
  DrawHelp(240, kViewBottom + 96, "%s:タイトルへ", kButton3Line);
}

}  // namespace

void OpenSharedStage(const SharedStage& stage, const MakersClear* checked) {
  opened = stage;
  openedClear = checked ? *checked : MakersClear{};
  asking = saveFailed = false;
  checking = !stage.replay.empty() && checked == nullptr;
  if (checking) StartMakersClearCheck(stage.replay);
  EditSlotProbe();
  NameKeyboardKeysForHelp();
  game.openedChoice = kChoicePlayIt;
  game.openedSlot = FirstEmptySlot();
  game.func_state = kSceneOpenedStage;
}

void OpenStageFromPage() {
  const bool idle = game.func_state == kSceneTitle || (game.func_state == kSceneSlotList && !SharePanelBusy());
  if (!idle) return;
  const std::string code = TakePageStageCode();
  if (code.empty()) return;
  SharedStage stage;
  std::string error;
  if (DecodeStageCode(code, stage, error) != CodeFault::kNone) {
    WriteLog(("the stage sent from another tab was refused: " + error + "\n").c_str());
    return;
  }
  // A code or a result the panel shows gives way to the stage.
  CloseSharePanel();
  OpenSharedStage(stage);
}

void RunOpenedStageRow() {
  if (checking && ContinueMakersClearCheck(kCheckFramesPerFrame)) {
    checking = false;
    openedClear = MakersClearResult();
  }
  FollowTaps();
  DrawOpenedStage();
  if (asking) {
    if (NewlyPressed(Button1)) {
      KeepOpened(game.openedChoice == kChoiceKeepAndPlay);
    } else if (NewlyPressed(Button3)) {
      asking = false;
    }
    return;
  }
  if (NewlyPressed(Button3)) {
    if (checking) StopMakersClearCheck();
    checking = false;
    game.func_state = kSceneTitle;
    return;
  }
  // The choices wait for the check: a kept stage keeps its maker's clear only once it is known to replay.
  if (checking) return;
  if (NewlyPressed(Up)) Step(game.openedChoice, -1, 0, kOpenedChoices - 1);
  if (NewlyPressed(Down)) Step(game.openedChoice, 1, 0, kOpenedChoices - 1);
  if (NewlyPressed(Left)) Step(game.openedSlot, -1, 1, kEditSlots);
  if (NewlyPressed(Right)) Step(game.openedSlot, 1, 1, kEditSlots);
  if (NewlyPressed(Button1)) Choose();
}

const char* OpenedStageClearState() {
  if (checking) return "checking";
  if (opened.replay.empty()) return "none";
  return openedClear.verified ? "verified" : "fails";
}
