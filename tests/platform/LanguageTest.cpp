// The language switch and English lookups through the catalogue the build compiles into the game folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/text/Language.h"
#include "support/TestSupport.h"

namespace {

const std::string kLocaleDir = BuiltGameDir() + "/locale";

class LanguageSwitch : public testing::Test {
 protected:
  void TearDown() override { UseLanguage(Language::kJapanese, nullptr); }
};

TEST_F(LanguageSwitch, JapaneseDrawsTheTextsAsTheyAre) {
  ASSERT_TRUE(UseLanguage(Language::kJapanese, kLocaleDir.c_str()));
  const char* text = "続ける";
  EXPECT_EQ(Translate(text), text);
}

TEST_F(LanguageSwitch, EnglishLooksTextsUpInTheCatalogue) {
  ASSERT_TRUE(UseLanguage(Language::kEnglish, kLocaleDir.c_str()));
  EXPECT_EQ(CurrentLanguage(), Language::kEnglish);
  struct Case {
    const char* japanese;
    const char* english;
  };
  const Case cases[] = {
      {"続ける", "Continue"},
      {"ＳＴＡＧＥ　%d", "STAGE %d"},
      {"ボタン１２", "Button 12"},
      {"ネコセンパイ", "Cat Senpai"},
      {"まだ訳のない文", "まだ訳のない文"},  // a text the catalogue lacks stays as it is
      {"", ""},                              // not the catalogue's header
  };
  for (const Case& c : cases) EXPECT_STREQ(Translate(c.japanese), c.english) << c.japanese;
}

TEST_F(LanguageSwitch, BackToJapaneseAfterEnglish) {
  ASSERT_TRUE(UseLanguage(Language::kEnglish, kLocaleDir.c_str()));
  ASSERT_TRUE(UseLanguage(Language::kJapanese, kLocaleDir.c_str()));
  EXPECT_EQ(CurrentLanguage(), Language::kJapanese);
  EXPECT_STREQ(Translate("続ける"), "続ける");
}

TEST_F(LanguageSwitch, MissingCatalogueKeepsJapanese) {
  TempDir empty;
  EXPECT_FALSE(UseLanguage(Language::kEnglish, empty.path().c_str()));
  EXPECT_EQ(CurrentLanguage(), Language::kJapanese);
  EXPECT_STREQ(Translate("続ける"), "続ける");
  EXPECT_FALSE(UseLanguage(Language::kEnglish, nullptr));
}

// Programs started after a switch back (the runner tests start the game) must not inherit English.
TEST_F(LanguageSwitch, SwitchingBackLeavesTheEnvironmentAsItWas) {
  struct Case {
    const char* before;  // nullptr: not set
  };
  for (const Case& c : {Case{nullptr}, Case{"de:fr"}}) {
    if (c.before) {
      setenv("LANGUAGE", c.before, 1);
    } else {
      unsetenv("LANGUAGE");
    }
    ASSERT_TRUE(UseLanguage(Language::kEnglish, kLocaleDir.c_str()));
    UseLanguage(Language::kJapanese, nullptr);
    const char* after = std::getenv("LANGUAGE");
    if (c.before) {
      ASSERT_NE(after, nullptr);
      EXPECT_STREQ(after, c.before);
    } else {
      EXPECT_EQ(after, nullptr) << after;
    }
  }
  unsetenv("LANGUAGE");
}

}  // namespace
