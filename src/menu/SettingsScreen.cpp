// The settings screen: drawn as the key-configuration screens are (their backdrop, white and grey lines, the ">"
// marker), worked by the keys, the pads and the mouse, whose taps are also a touch screen's.
#include "menu/SettingsScreen.h"

#include "input/Input.h"
#include "menu/EditorHint.h"
#include "menu/SettingsFile.h"
#include "menu/SettingsLines.h"
#include "platform/devices/Mouse.h"
#include "platform/text/Language.h"
#include "platform/text/Text.h"
#include "platform/video/Graphics.h"
#include "state/GameState.h"

namespace {

constexpr int kBackdropImage = 11;
constexpr int kHeadingY = 16;
constexpr int kTop = 72, kLineHeight = 36;
constexpr int kLabelX = 70, kMarkerX = 44;
// The value stands between two arrows that a click or a tap steps, as Left and Right do.
constexpr int kLeftArrowX = 360, kValueX = 400, kRightArrowX = 590, kArrowWidth = 32;
constexpr int kHintY = 400;
// The lines and the hints stand on a dark panel with a light rim over the backdrop, whose night sky and sleeping bear
// would swallow the grey of the lines not chosen.
constexpr int kPanelLeft = 30, kPanelTop = 62, kPanelRight = 628, kPanelBottom = 466;
constexpr unsigned int kPanel = 0x182858, kRim = 0xF0F4FF, kHintInk = 0xC8D0E8;

// The shown lines stand one under the other: a line the screen leaves out leaves no gap.
int LineTop(int line) {
  int row = 0;
  for (int above = 0; above < line; ++above) row += SettingsLineShown(above) ? 1 : 0;
  return kTop + kLineHeight * row;
}

// The shown line at a height of the picture, or -1.
int LineAt(int y) {
  for (int line = 0; line < kSettingsLines; ++line) {
    if (SettingsLineShown(line) && y >= LineTop(line) && y < LineTop(line) + kLineHeight) return line;
  }
  return -1;
}

// The shown line nearest to `line` in `direction`, round from one end to the other; lines a screen leaves out are
// passed over.
int NextShownLine(int line, int direction) {
  for (int i = 0; i < kSettingsLines; ++i) {
    line = (line + direction + kSettingsLines) % kSettingsLines;
    if (SettingsLineShown(line)) return line;
  }
  return kBackLine;
}

// Each change is kept at once, so that a page reloaded (or a game ended) on this screen keeps it.
void Step(int line, int direction) {
  StepSettingsLine(line, direction);
  if (SettingsLineChangeable(line)) WriteSettingsFile(kSettingsPath, SavedSettings());
}

void Leave() { game.func_state = kSceneTitle; }

void Decide(int line) {
  if (line == kBackLine) {
    Leave();
  } else {
    Step(line, +1);
  }
}

// A click or a tap on a line chooses it; on an arrow it steps the value that way at once, anywhere else on the chosen
// line it acts as decide does (a step up, or back on the back line), as on every menu.
void FollowMouse() {
  const MouseState mouse = ReadMouse();
  if (!mouse.inPicture || !mouse.leftWentDown) return;
  const int line = LineAt(mouse.y);
  if (line < 0) return;
  const bool wasChosen = line == game.settingsCursor;
  game.settingsCursor = line;
  if (mouse.x >= kLeftArrowX && mouse.x < kLeftArrowX + kArrowWidth) {
    Step(line, -1);
  } else if (mouse.x >= kRightArrowX && mouse.x < kRightArrowX + kArrowWidth) {
    Step(line, +1);
  } else if (mouse.x >= kLabelX && wasChosen) {
    Decide(line);
  }
}

void DrawSettingsScreen() {
  DrawImageAt(0, 0, game.blockImages[kBackdropImage], 0);
  DrawBox(kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, kRim, 1);
  DrawBox(kPanelLeft + 1, kPanelTop + 1, kPanelRight - 1, kPanelBottom - 1, kPanel, 1);
  const int font = game.fonts[kFont32];
  DrawTextWithFont(kLabelX, kHeadingY, Translate("せってい"), game.colours[kWhite], font);
  for (int line = 0; line < kSettingsLines; ++line) {
    if (!SettingsLineShown(line)) continue;
    const unsigned int colour = game.colours[line == game.settingsCursor ? kWhite : kGrey];
    const int y = LineTop(line);
    DrawTextWithFont(kLabelX, y, SettingsLineLabel(line), colour, font);
    if (line == kBackLine) continue;
    if (SettingsLineChangeable(line)) {
      DrawTextWithFont(kLeftArrowX, y, "<", colour, font);
      DrawTextWithFont(kRightArrowX, y, ">", colour, font);
    }
    DrawTextWithFont(kValueX, y, SettingsLineValue(line), colour, font);
  }
  DrawTextWithFont(kMarkerX, LineTop(game.settingsCursor), ">", game.colours[kWhite], font);
  DrawKeyHint(kHintY + 20, Button1, "%s：かえる", kHintInk);
  DrawKeyHint(kHintY + 40, Button3, "%s：もどる", kHintInk);
}

}  // namespace

void OpenSettingsOnButton4() {
  if (!NewlyPressed(Button4) || game.func_state != kSceneTitle) return;
  game.settingsCursor = kLanguageLine;
  game.func_state = kSceneSettings;
}

// Everything the frame's input changed is drawn in the same frame, a switched language too.
void RunSettingsRow() {
  if (!SettingsLineShown(game.settingsCursor)) game.settingsCursor = kLanguageLine;
  if (NewlyPressed(Up)) {
    game.settingsCursor = NextShownLine(game.settingsCursor, -1);
  } else if (NewlyPressed(Down)) {
    game.settingsCursor = NextShownLine(game.settingsCursor, +1);
  } else if (NewlyPressed(Left)) {
    Step(game.settingsCursor, -1);
  } else if (NewlyPressed(Right)) {
    Step(game.settingsCursor, +1);
  } else if (NewlyPressed(Button3)) {
    Leave();
  } else if (NewlyPressed(Button1)) {
    Decide(game.settingsCursor);
  }
  if (game.func_state == kSceneSettings) FollowMouse();
  DrawSettingsScreen();
}

void DrawSettingsHint() { DrawKeyHint(400, Button4, "%s：せってい"); }
