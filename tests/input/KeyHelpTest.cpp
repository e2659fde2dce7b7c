// The page's help line names the keys player 1 has bound, in the game's language.
#include "input/KeyHelp.h"

#include <gtest/gtest.h>

#include <string>

#include "input/KeyConfig.h"
#include "platform/text/Language.h"
#include "state/GameState.h"
#include "support/TestSupport.h"

namespace {

const std::string kLocaleDir = std::string(KAEDE_GAME_DIR) + "/locale";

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

}  // namespace
