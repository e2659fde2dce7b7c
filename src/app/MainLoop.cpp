// The main loop, one pass per frame in a fixed order: messages, clear, input, scene, pacing, Escape, present.
#include "app/MainLoop.h"

#include <cstdio>
#include <string>

#include "app/Pacer.h"
#include "app/SceneTable.h"
#include "editor/OpenedStage.h"
#include "input/Input.h"
#include "input/TouchLabels.h"
#include "platform/system/FrameLoop.h"
#include "platform/system/Log.h"
#include "platform/system/Page.h"
#include "platform/text/Language.h"
#include "platform/text/Text.h"
#include "platform/video/Window.h"
#include "replay/Recorder.h"
#include "replay/Watch.h"
#include "share/GhostRun.h"
#include "share/MakersClear.h"
#include "state/GameState.h"

namespace {
constexpr int kIconResource = 112;
const LoopHooks* loopHooks = nullptr;

// A page shows the touch buttons a scene needs (the key-assignment screen's save and cancel keys).
void TellPageTheScene() {
  static int told = -1;
  if (game.func_state == told) return;
  told = game.func_state;
  TellPage("scene", std::to_string(told).c_str());
}

// One pass of the loop; true when the program must end.
bool RunOneFrame() {
  const LoopHooks& hooks = *loopHooks;
  if (BeginFrame()) return true;
  OpenStageFromPage();
  RunInputAndScene(RunScene);
  TellPageTheScene();
  TellPageTheTouchLabels();
  if (hooks.afterScene) hooks.afterScene();
  RunGhostStep();
  const bool replayEndsProgram = WatchFrame();
  RecordFrame();
  const bool shown = WaitForFrameSlot();
  if (hooks.afterFrame) hooks.afterFrame();
  if (replayEndsProgram && KitCanQuit()) return true;
  // Escape ends the program in the frame it goes down; that frame is not presented. A browser page
  // cannot end itself, so there Escape does nothing.
  if (KeyNewlyPressed(kKeyEscape) && KitCanQuit()) return true;
  PresentFrame(shown);
  return hooks.shouldEnd && hooks.shouldEnd();
}

}  // namespace

bool BeginFrame() {
  if (PumpMessages() != 0) return true;
  return ClearScreen() != 0;
}

int RunGame(const LoopHooks& hooks) {
  // Every menu and every line of the story is Japanese text: without a font that has its glyphs the
  // title would show no menu at all, so the game says why and does not start.
  if (!JapaneseFontInstalled()) {
    const char* message =
        "No Japanese font is installed, so the game cannot show its texts. Install one "
        "(for example the package fonts-ipafont-gothic) and start again.\n";
    std::fputs(message, stderr);
    WriteLog(message);
    return 1;
  }
  SetWindowed(true);
  SetWindowTitle(Translate("かえでフワリング！！"));
  AllowSeveralInstances(true);
  KeepRunningInactive(true);
  SetWindowIcon(kIconResource);
  if (StartKit() == -1) return -1;
  if (SelectBackBuffer() != 0) return -1;

  loopHooks = &hooks;
  UseSceneStep(RunScene);
  RunFrameLoop(RunOneFrame);
  FinishRecording();
  StopKit();
  return 0;
}
