// The touch buttons' labels, scene by scene.
#include "input/TouchLabels.h"

#include <cstring>

#include "platform/system/Page.h"
#include "platform/text/Language.h"

namespace {

// The page's names of its buttons, in TouchButton order.
constexpr const char* kPageNames[kTouchButtons] = {"left",  "up",     "right", "down", "rise",  "brake", "back",
                                                   "pause", "editor", "undo",  "redo", "solve", "save",  "cancel"};
// The cross keeps its arrows everywhere.
constexpr const char* kCross[4] = {"◀", "▲", "▶", "▼"};

// The buttons past the cross in one scene or a run of scenes: rise, brake, back, pause, editor, then the editor's
// undo, redo and "can it be cleared?", then the key assignment's save and cancel.
struct SceneLabels {
  int firstScene, lastScene;
  const char* labels[kTouchButtons - 4];
};

constexpr SceneLabels kSceneLabels[] = {
    {kSceneTitle, kSceneTitle, {"決定", "記録", "", "設定", "編集", "", "", "", "", ""}},
    {kSceneConfigMenu, kSceneConfigDevice, {"決定", "", "", "", "", "", "", "", "", ""}},
    {kSceneConfigAssign, kSceneConfigAssign, {"", "", "", "", "", "", "", "", "保存", "取消"}},
    {kSceneSlotList, kSceneSlotList, {"決定", "", "戻る", "", "共有", "", "", "", "", ""}},
    {kSceneEditSelect, kSceneEditSelect, {"選ぶ", "", "保存", "", "", "戻す", "やり直し", "検証", "", ""}},
    {kSceneEditPlace, kSceneEditPlace, {"置く", "消す", "戻る", "HARD", "", "戻す", "やり直し", "検証", "", ""}},
    {kSceneEditLift, kSceneEditLift, {"", "", "戻る", "", "", "戻す", "やり直し", "検証", "", ""}},
    {kSceneMakeOrPlay, kSceneMakeOrPlay, {"決定", "", "戻る", "", "共有", "", "", "", "", ""}},
    {kSceneRecords, kSceneRecords, {"見る", "戻る", "戻る", "", "", "", "", "", "", ""}},
    {kSceneSettings, kSceneSettings, {"決定", "", "戻る", "", "", "", "", "", "", ""}},
    {kSceneOpenedStage, kSceneOpenedStage, {"決定", "", "戻る", "", "", "", "", "", "", ""}},
    {kScenePause, kScenePause, {"決定", "", "", "", "", "", "", "", "", ""}},
    {kSceneStageIntro, kScenePlay, {"うく", "ブレーキ", "", "ポーズ", "", "", "", "", "", ""}},
};
// Scenes without a row of their own (the conversation, the boot frame).
constexpr SceneLabels kOtherScenes = {0, 0, {"決定", "ブレーキ", "戻る", "ポーズ", "編集", "", "", "", "", ""}};

const SceneLabels& LabelsOfScene(int scene) {
  for (const SceneLabels& row : kSceneLabels) {
    if (scene >= row.firstScene && scene <= row.lastScene) return row;
  }
  return kOtherScenes;
}

}  // namespace

const char* TouchLabel(TouchButton button) {
  if (button < 0 || button >= kTouchButtons) return "";
  if (button <= kTouchDownButton) return kCross[button];
  const char* label = LabelsOfScene(game.func_state).labels[button - kTouchRiseButton];
  return label[0] == '\0' ? "" : Translate(label);
}

TouchButton TouchButtonOf(ButtonId button) {
  switch (button) {
    case Left: return kTouchLeftButton;
    case Right: return kTouchRightButton;
    case Up: return kTouchUpButton;
    case Down: return kTouchDownButton;
    case Button1: return kTouchRiseButton;
    case Button2: return kTouchBrakeButton;
    case Button3: return kTouchBackButton;
    case Button4: return kTouchPauseButton;
    case Button5: return kTouchEditorButton;
  }
  return kTouchRiseButton;
}

void TellPageTheTouchLabels() {
  static char told[512] = "";
  char labels[512] = "";
  size_t used = 0;
  for (int b = 0; b < kTouchButtons; ++b) {
    const char* label = TouchLabel(static_cast<TouchButton>(b));
    const size_t name = std::strlen(kPageNames[b]), text = std::strlen(label);
    if (used + name + text + 3 > sizeof labels) break;
    std::memcpy(labels + used, kPageNames[b], name);
    used += name;
    labels[used++] = '=';
    std::memcpy(labels + used, label, text);
    used += text;
    labels[used++] = '\n';
  }
  labels[used] = '\0';
  if (std::strcmp(labels, told) == 0) return;
  std::memcpy(told, labels, used + 1);
  TellPage("touch", labels);
}
