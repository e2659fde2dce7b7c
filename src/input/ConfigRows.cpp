// The key-configuration scene rows: menu (30), device choice (31) and key assignment (32).
#include <cstring>

#include "input/ConfigRows.h"
#include "input/ConfigScreens.h"
#include "input/ConfigScreensRows.h"
#include "input/Input.h"
#include "input/KeyConfig.h"
#include "state/GameState.h"

namespace {

// The device being edited as an index into keyConfigs, or -1 for "戻る" and anything else.
int EditedRecord() { return game.configDevice >= 0 && game.configDevice < kKeyConfigCount ? game.configDevice : -1; }

}  // namespace

void RunConfigMenuRow() {
  if (NewlyPressed(Button1)) {
    if (game.configMenuCursor == 0) {
      game.configDevice = kConfigPad1;
      game.func_state = kSceneConfigDevice;
    } else if (game.configMenuCursor == 1) {
      game.func_state = kSceneTitle;
    }
  }
  MoveConfigMenuCursor();
  DrawConfigMenu();
}

void RunConfigDeviceRow() {
  if (NewlyPressed(Button1)) {
    if (game.configDevice == kConfigDeviceBack) {
      game.func_state = kSceneConfigMenu;
    } else if (EditedRecord() >= 0) {
      game.configItem = ConfigDeviceIsPad() ? kFirstButtonRow : 0;
      std::memset(game.keyNameLines, 0, sizeof game.keyNameLines);
      game.workConfig = game.keyConfigs[EditedRecord()];
      game.func_state = kSceneConfigAssign;
    }
  }
  MoveDeviceCursor();
  DrawDeviceMenu();
}

// Return and Space count while held; both in one frame save first, and both lead back to 31.
void RunConfigAssignRow() {
  switch (game.configDevice) {
    case kConfigPad1:
      MoveConfigItem(0);
      CapturePadButton(0);
      break;
    case kConfigPad2:
      MoveConfigItem(1);
      CapturePadButton(1);
      break;
    case kConfigKeyboard1:
    case kConfigKeyboard2: CaptureKey(); break;
    default: break;
  }
  DrawAssignScreen();
  if (GetKeyCount(kKeyReturn) != 0) {
    if (EditedRecord() >= 0) {
      game.keyConfigs[EditedRecord()] = game.workConfig;
      SaveKeyConfig();
    }
    game.func_state = kSceneConfigDevice;
  }
  if (GetKeyCount(kKeySpace) != 0) game.func_state = kSceneConfigDevice;
}
