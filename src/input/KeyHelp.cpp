// The help lines follow what the player plays with: a player who moved "rise" to Z reads "Z", a player on a pad "A",
// a player on a phone the touch button's label.
#include "input/KeyHelp.h"

#include <cstdio>

#include "input/ConfigScreens.h"
#include "input/Input.h"
#include "input/KeyConfig.h"
#include "input/TouchLabels.h"
#include "platform/system/Page.h"
#include "platform/text/Language.h"
#include "state/GameState.h"

namespace {

// A pad's bits as the pads themselves print them (the kit's pad word: the directions, then the buttons).
constexpr const char* kPadButtonNames[kPadBits] = {"↓",  "←",  "→",  "↑",    "A",  "B",     "X",  "Y",
                                                   "LB", "RB", "LS", "Back", "RS", "Start", "LT", "RT"};

// A key without a name (a value no keyboard has) shows as "？", so the line never runs two words together.
const char* Label(int code) {
  const char* name = KeyboardKeyName(code);
  return name[0] == '\0' ? Translate("？") : name;
}

}  // namespace

std::string KeyHelpLine() {
  const KeyConfig& keys = game.keyConfigs[kConfigKeyboard1];
  char line[512];
  std::snprintf(line, sizeof line,
                Translate("%s%s%s%s：いどう　%s：うく・けってい　%s：ブレーキ　%s：ポーズ　"
                          "%s：エディター（タイトルで）　%s：もどる（エディターで）"),
                Label(keys.left), Label(keys.right), Label(keys.up), Label(keys.down), Label(keys.button1),
                Label(keys.button2), Label(keys.button4), Label(keys.button5), Label(keys.button3));
  return line;
}

void TellPageTheKeys() { TellPage("keys", KeyHelpLine().c_str()); }

const char* ButtonHelpName(ButtonId button) {
  switch (LastInputDevice()) {
    case InputDevice::kTouch: return TouchLabel(TouchButtonOf(button));
    case InputDevice::kPad: {
      const int32_t bit = game.keyConfigs[kConfigPad1].*kButtonFields[button];
      return bit >= 0 && bit < kPadBits ? kPadButtonNames[bit] : "";
    }
    case InputDevice::kKeys: break;
  }
  return KeyboardKeyName(game.keyConfigs[kConfigKeyboard1].*kButtonFields[button]);
}
