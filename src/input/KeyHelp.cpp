// The page's help line follows the player's keys: a player who moved "rise" to Z reads "Z" under the picture.
#include "input/KeyHelp.h"

#include <cstdio>

#include "input/ConfigScreens.h"
#include "platform/system/Page.h"
#include "platform/text/Language.h"
#include "state/GameState.h"

namespace {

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
