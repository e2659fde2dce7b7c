// The key-configuration scene rows: menu (30), device choice (31) and key assignment (32).
#include <cstring>

#include "input/ConfigRows.h"
#include "input/ConfigScreens.h"
#include "input/ConfigScreensRows.h"
#include "input/Input.h"
#include "input/KeyConfig.h"
#include "input/MenuTap.h"
#include "state/GameState.h"

namespace {

// The device being edited as an index into keyConfigs, or -1 for "戻る" and anything else.
int EditedRecord() { return game.configDevice >= 0 && game.configDevice < kKeyConfigCount ? game.configDevice : -1; }

// Where the screens draw their lines: the menu's two, the device choice's five, 40 pixels apart, and the assignment
// screen's nine rows, then its cancel and save lines.
constexpr TapLine kMenuLines[] = {{150, 115, 600, 160}, {150, 235, 600, 280}};
constexpr TapLine kDeviceLines[] = {
    {40, 100, 600, 140}, {40, 140, 600, 180}, {40, 180, 600, 220}, {40, 220, 600, 260}, {40, 260, 600, 300},
};
constexpr int kCancelLine = kAssignRows, kSaveLine = kAssignRows + 1;
constexpr TapLine kAssignLines[] = {
    {40, 20, 600, 60},   {40, 60, 600, 100},  {40, 100, 600, 140}, {40, 140, 600, 180},
    {40, 180, 600, 220}, {40, 220, 600, 260}, {40, 260, 600, 300}, {40, 300, 600, 340},
    {40, 340, 600, 380}, {40, 380, 600, 420}, {40, 420, 600, 460},
};

// A tap on a row the screen lets the player change moves the marker there; on the cancel or save line it acts as
// Space or Return would.
int FollowAssignTaps() {
  const int line = TappedLine(kAssignLines, kSaveLine + 1);
  const int first = ConfigDeviceIsPad() ? kFirstButtonRow : 0;
  if (line >= first && line < kAssignRows) game.configItem = line;
  return line;
}

}  // namespace

void RunConfigMenuRow() {
  TapMenu(kMenuLines, 2, game.configMenuCursor);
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
  TapMenu(kDeviceLines, kConfigDeviceBack + 1, game.configDevice);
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

// Return and Space (or the page's save and cancel) count while held; both in one frame save first, and both lead back
// to 31.
void RunConfigAssignRow() {
  const int tapped = FollowAssignTaps();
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
  if (GetKeyCount(kKeyReturn) != 0 || TouchActionHeld(kTouchSave) || tapped == kSaveLine) {
    if (EditedRecord() >= 0) {
      game.keyConfigs[EditedRecord()] = game.workConfig;
      SaveKeyConfig();
    }
    game.func_state = kSceneConfigDevice;
  }
  if (GetKeyCount(kKeySpace) != 0 || TouchActionHeld(kTouchCancel) || tapped == kCancelLine) {
    game.func_state = kSceneConfigDevice;
  }
}
