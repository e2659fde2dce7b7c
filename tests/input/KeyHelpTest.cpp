// The page's help line names the keys player 1 has bound, in the game's language; the game's help lines name each
// button as the player's hands know it.
#include "input/KeyHelp.h"

#include <gtest/gtest.h>

#include <string>

#include "input/Input.h"
#include "input/KeyConfig.h"
#include "platform/text/Language.h"
#include "state/GameState.h"
#include "support/TestSupport.h"

namespace {

const std::string kLocaleDir = BuiltGameDir() + "/locale";

class KeyHelp : public testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    SetDefaultKeyConfig();
  }
  void TearDown() override { UseLanguage(Language::kJapanese, nullptr); }
};

TEST_F(KeyHelp, NamesTheBoundKeysInEitherLanguage) {
  game.keyConfigs[kConfigKeyboard1].button1 = 44;  // rise moved from C to Z
  game.keyConfigs[kConfigKeyboard1].button4 = 25;  // pause moved from 2 to P
  struct Case {
    Language language;
    const char* line;
  };
  const Case cases[] = {
      {Language::kJapanese,
       "←→↑↓：いどう　Ｚ：うく・けってい　Ｘ：ブレーキ　Ｐ：ポーズ　３：エディター（タイトルで）　１：もどる（エディタ"
       "ーで）"},
      {Language::kEnglish,
       "Left Right Up Down: move · Z: rise / decide · X: brake · P: pause · 3 on the title: stage editor · 1: back in "
       "the editor"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(UseLanguage(c.language, kLocaleDir.c_str()));
    EXPECT_EQ(KeyHelpLine(), c.line);
  }
}

// A key value no keyboard has would leave an empty name and run two words together.
TEST_F(KeyHelp, AKeyWithoutANameShowsAQuestionMark) {
  game.keyConfigs[kConfigKeyboard1].button2 = 0;
  EXPECT_NE(KeyHelpLine().find("？：ブレーキ"), std::string::npos) << KeyHelpLine();
}

// The same button reads as the key bound to it, the pad button bound to it, or the touch button that holds it in this
// scene, whichever the player last pressed with; a player who rebinds sees the new key or pad button.
TEST_F(KeyHelp, ButtonsAreNamedByTheDeviceLastPressedWith) {
  game.keyConfigs[kConfigKeyboard1].button2 = 44;  // brake moved from X to Z
  game.keyConfigs[kConfigPad1].button1 = 7;        // decide moved from A to Y
  struct Case {
    InputDevice device;
    int scene;
    ButtonId button;
    const char* name;
  };
  const Case cases[] = {
      {InputDevice::kKeys, kSceneTitle, Button1, "Ｃ"},
      {InputDevice::kKeys, kSceneTitle, Button2, "Ｚ"},
      {InputDevice::kPad, kSceneTitle, Button1, "Y"},
      {InputDevice::kPad, kSceneTitle, Button4, "Start"},
      {InputDevice::kTouch, kSceneTitle, Button4, "設定"},
      {InputDevice::kTouch, kSceneEditPlace, Button4, "HARD"},
      {InputDevice::kTouch, kSceneEditPlace, Button2, "消す"},
      {InputDevice::kTouch, kSceneEditSelect, Button3, "保存"},
      {InputDevice::kTouch, kSceneTitle, Up, "▲"},
  };
  for (const Case& c : cases) {
    game.lastInputDevice = static_cast<int>(c.device);
    game.func_state = c.scene;
    EXPECT_STREQ(ButtonHelpName(c.button), c.name)
        << "device " << static_cast<int>(c.device) << ", scene " << c.scene << ", button " << c.button;
  }
}

}  // namespace
