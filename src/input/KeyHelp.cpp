// The page's help line follows the player's keys: a player who moved "rise" to Z reads "Z" under the picture.
#include "input/KeyHelp.h"

#include <cstdio>

#include "input/ConfigScreens.h"
#include "input/ConfigScreensRows.h"
#include "platform/Language.h"
#include "platform/Page.h"
#include "state/GameState.h"

namespace {

// A key without a name (a value no keyboard has) shows as "？", so the line never runs two words together.
const char* Label(int code) {
  const char* label = KeyNameLabel(kConfigKeyboard1, kFirstButtonRow, code);
  return label == nullptr || label[0] == '\0' ? Translate("？") : Translate(label);
}

}  // namespace

std::string KeyHelpLine() {
  const KeyConfig& keys = game.keyConfigs[kConfigKeyboard1];
  std::string labels[9];
  const int32_t codes[9] = {keys.left,    keys.right,   keys.up,      keys.down,   keys.button1,
                            keys.button2, keys.button4, keys.button5, keys.button3};
  for (int i = 0; i < 9; ++i) labels[i] = Label(codes[i]);
  char line[512];
  std::snprintf(line, sizeof line,
                Translate("%s%s%s%s：いどう　%s：うく・けってい　%s：ブレーキ　%s：ポーズ　"
                          "%s：エディター（タイトルで）　%s：もどる（エディターで）"),
                labels[0].c_str(), labels[1].c_str(), labels[2].c_str(), labels[3].c_str(), labels[4].c_str(),
                labels[5].c_str(), labels[6].c_str(), labels[7].c_str(), labels[8].c_str());
  return line;
}

void TellPageTheKeys() { TellPage("keys", KeyHelpLine().c_str()); }
