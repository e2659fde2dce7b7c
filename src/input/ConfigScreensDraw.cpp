// Drawing the key-configuration menu, the device choice and the assignment screen.
#include "input/ConfigScreens.h"
#include "input/ConfigScreensRows.h"
#include "input/Input.h"
#include "input/TouchLabels.h"
#include "platform/text/Language.h"
#include "platform/text/Text.h"
#include "platform/video/Graphics.h"
#include "state/GameState.h"

namespace {

constexpr int kBackdropImage = 11;
// In configDevice order, so the entry at each index must name that device: 0 and 2 are the pads, 1
// and 3 the keyboards, and the way back comes last.
constexpr const char* kDeviceLines[] = {"1P パッド", "1P キーボード", "2P パッド", "2P キーボード", "戻る"};
// Same order as the cases of AssignRowField; reordering one alone would put a name beside another
// field's key.
constexpr const char* kRowNames[kAssignRows] = {"下",       "左",       "右",       "上",      "ボタン１",
                                                "ボタン２", "ボタン３", "ボタン４", "ボタン５"};

unsigned int Colour(int slot) { return game.colours[slot]; }

void DrawBackdrop() { DrawImageAt(0, 0, game.blockImages[kBackdropImage], 0); }

}  // namespace

void DrawConfigMenu() {
  DrawBackdrop();
  // These are slots for Colour(), not colour values.
  int lineColours[2] = {kGrey, kGrey};
  // A cursor outside the two lines leaves both grey instead of writing past the array.
  if (game.configMenuCursor >= 0 && game.configMenuCursor < 2) lineColours[game.configMenuCursor] = kWhite;
  const int font = game.fonts[kFont32];
  DrawTextWithFont(170, 70, Translate("決定ボタンを押して下さい"), Colour(kWhite), font);
  DrawTextWithFont(270, 120, Translate("キーコンフィグ"), Colour(lineColours[0]), font);
  DrawTextWithFont(270, 240, Translate("戻る"), Colour(lineColours[1]), font);
}

void DrawDeviceMenu() {
  DrawBackdrop();
  const int font = game.fonts[kFont40];
  for (int line = 0; line < 5; ++line)
    DrawTextWithFont(70, 100 + 40 * line, Translate(kDeviceLines[line]), Colour(kWhite), font);
  // Uses the same 40-pixel step as the lines: device 2 puts the marker at y 180, beside the third.
  DrawTextWithFont(50, 100 + 40 * game.configDevice, ">", Colour(kWhite), font);
}

// The names are rebuilt every frame, so a captured key shows at once.
void DrawAssignScreen() {
  DrawBackdrop();
  BuildKeyNameLines();
  const int font = game.fonts[kFont40];
  // A pad starts at row 4 but keeps that row's own height, y 180, so the rows still match the tap
  // areas.
  for (int row = ConfigDeviceIsKeyboard() ? 0 : kFirstButtonRow; row < kAssignRows; ++row) {
    DrawFormattedText(70, 20 + 40 * row, Colour(kWhite), font, "%s %s", Translate(kRowNames[row]),
                      game.keyNameLines[row]);
  }
  // Return and Space are keys; on touch the page gives its own save and cancel buttons.
  if (LastInputDevice() == InputDevice::kTouch) {
    DrawFormattedText(70, 380, Colour(kGreen), font, Translate("%sでキャンセル"), TouchLabel(kTouchCancelButton));
    DrawFormattedText(70, 420, Colour(kGreen), font, Translate("%sで決定"), TouchLabel(kTouchSaveButton));
  } else {
    DrawTextWithFont(70, 380, Translate("スペースキーでキャンセル "), Colour(kGreen), font);
    DrawTextWithFont(70, 420, Translate("リターンキーで決定"), Colour(kGreen), font);
  }
  // After the ninth key CaptureKey leaves configItem at 9, which puts the marker at y 380, beside
  // the cancel line.
  DrawTextWithFont(50, 20 + 40 * game.configItem, ">", Colour(kWhite), font);
}
